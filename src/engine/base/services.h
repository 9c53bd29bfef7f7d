#pragma once
// The engine's services of one context, each found by its type: the world,
// physics, the store, audio, content, input, UI, rendering's tables, the
// SDKs. The static API the game sees reads them from the current set, so a
// context that makes its own set current for its lifetime owns every service
// installed meanwhile, and nothing of it outlives it. Without a context the
// process's own set is current (engine tests that build a bare world use it).
//
//   ControlState& Controls() { return Services::Current().Get<ControlState>(); }
//
// A service is made, default-constructed, the first time its set is asked for
// it, and destroyed with the set, newest first. Main thread only: what other
// threads reach (the log, the trace, the main-thread queue) stays process-wide.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Services {
 public:
  Services() = default;
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  template <class T>
  T& Get() {
    const std::size_t index = IndexOf<T>();
    if (index >= slots_.size()) slots_.resize(index + 1);
    if (!slots_[index]) {
      slots_[index] = std::make_unique<Slot<T>>();
      made_.push_back(index);
    }
    return static_cast<Slot<T>&>(*slots_[index]).value;
  }

  // Destroys every service of the set, newest first (each may still reach an
  // older one while it goes).
  void Clear();

  static Services& Current();
  // Makes `services` current (null: the process's own set); returns the set
  // that was current before.
  static Services* MakeCurrent(Services* services);

 private:
  struct SlotBase {
    virtual ~SlotBase() = default;
  };
  template <class T>
  struct Slot final : SlotBase {
    T value{};
  };

  static std::size_t NextIndex();
  template <class T>
  static std::size_t IndexOf() {
    static const std::size_t index = NextIndex();
    return index;
  }

  std::vector<std::unique_ptr<SlotBase>> slots_;
  std::vector<std::size_t> made_;  // in the order made
};

}  // namespace engine
