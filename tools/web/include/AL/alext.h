#pragma once
// The browser build's OpenAL is emscripten's, over Web Audio. It has no
// ALC_SOFT_loopback device and does not declare that extension's names, which
// the engine names in its loopback renderer. The names are declared here so
// the same sources compile; at run time the extension is reported missing,
// and a headless run falls back to silence as it does wherever loopback is
// missing.
#include_next <AL/alext.h>

#ifndef ALC_SOFT_loopback
#define ALC_SOFT_loopback 1
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_SHORT_SOFT 0x1402
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
typedef ALCdevice*(*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef ALCboolean(*LPALCISRENDERFORMATSUPPORTEDSOFT)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
typedef void(*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
#endif
