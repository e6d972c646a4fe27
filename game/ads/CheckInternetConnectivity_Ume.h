#pragma once
// The connectivity probe: times a TCP connect to the configured address (this machine by
// default, see AdsSettings) and answers `action(ok, pingMs)`. ok is false when the connect
// failed, took 120 ms or more, or did not finish within `timeOut` seconds.
//
// The wait counts real time, so a paused game (time scale 0) still gets its answer. A
// request made while a probe runs waits for the same answer instead of getting none.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/platform/Platform.h"

class CheckInternetConnectivity_Ume : public engine::Behaviour {
  BW_COMPONENT(CheckInternetConnectivity_Ume)

 public:
  CheckInternetConnectivity_Ume();

  static constexpr double kSlowPingMs = 120.0;
  static constexpr double kPollSeconds = 0.05;

  static engine::Ref<CheckInternetConnectivity_Ume> instance;

  float timeOut = 2.0f;  // seconds
  float tempTime = 0;    // seconds waited so far
  bool busy = false;

  using Answer = std::function<void(bool ok, double pingMs)>;

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void CheckInternetConnection(Answer action);

  // The rule for a finished ping: connected when it succeeded in under 120 ms.
  static bool Connected(double pingMs) { return pingMs >= 0 && pingMs < kSlowPingMs; }

 private:
  engine::Routine Probe();
  void Answer_(bool ok, double ms);
  std::shared_ptr<engine::IPingProbe> ping_;  // shared: components are copyable
  std::vector<Answer> waiting_;
};
