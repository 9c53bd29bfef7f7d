# Precompiled headers: the standard library and the outside headers most
# files include are parsed once per kind of target instead of once per file.
# The first target of a kind builds the header and the others reuse it; their
# flags match, and gcc's -Winvalid-pch (which CMake adds) warns if they ever
# stop matching. Build with -DSALVO_PCH=OFF to check that every file includes
# what it uses.
option(SALVO_PCH "Precompile the common outside headers" ON)

set(SALVO_PCH_game <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
  <string_view> <utility> <vector>)
# Engine modules and tests also parse the JSON library in many of their headers.
set(SALVO_PCH_engine ${SALVO_PCH_game} <filesystem> <fstream> <nlohmann/json.hpp>)
set(SALVO_PCH_test ${SALVO_PCH_engine} <gtest/gtest.h> <gmock/gmock.h>)

# kind: game, engine or test.
function(salvo_precompile target kind)
  if(NOT SALVO_PCH)
    return()
  endif()
  get_property(host GLOBAL PROPERTY SALVO_PCH_HOST_${kind})
  if(host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  else()
    target_precompile_headers(${target} PRIVATE ${SALVO_PCH_${kind}})
    set_property(GLOBAL PROPERTY SALVO_PCH_HOST_${kind} ${target})
  endif()
endfunction()
