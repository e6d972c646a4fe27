#include "game/ads/CheckInternetConnectivity_Ume.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "game/ads/AdsSettings.h"

using namespace engine;

Ref<CheckInternetConnectivity_Ume> CheckInternetConnectivity_Ume::instance;

namespace {
bool g_addressLogged = false;
}  // namespace

BW_STATIC_RESET(CheckInternetConnectivity_Ume) {
  CheckInternetConnectivity_Ume::instance = nullptr;
  g_addressLogged = false;
}

CheckInternetConnectivity_Ume::CheckInternetConnectivity_Ume() {}

void CheckInternetConnectivity_Ume::Awake() {
  if (!instance) instance = this;
  timeOut = AdsSettings::remote().probeTimeout;
}

void CheckInternetConnectivity_Ume::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
  // Whoever still waits hears "not connected" rather than nothing.
  if (busy) Answer_(false, -1);
}

void CheckInternetConnectivity_Ume::OnDisable() {
  // The probe's sequence stops with its object: answer now so no caller hangs.
  if (busy) Answer_(false, -1);
}

void CheckInternetConnectivity_Ume::CheckInternetConnection(Answer action) {
  try {
    if (action) waiting_.push_back(std::move(action));
    if (busy) return;  // the running probe answers this caller too
    busy = true;
    tempTime = 0;
    if (!g_addressLogged) {
      // The probe's connection is the only one the game opens: a grown-up reading the log
      // sees once where it goes.
      g_addressLogged = true;
      const AdsSettings::Remote& r = AdsSettings::remote();
      Log::Notice("Ads: the connectivity probe connects to " + r.probeAddress + " port " +
                  std::to_string(r.probePort));
    }
    const int timeoutMs = static_cast<int>(timeOut * 1000.0f);
    ping_ = Platform::network().StartPing(timeoutMs > 0 ? timeoutMs : 1);
    // A ping that is already done (refused at once, or a test's network) answers now.
    if (!ping_ || ping_->Poll()) {
      Answer_(ping_ ? Connected(ping_->Milliseconds()) : false, ping_ ? ping_->Milliseconds() : -1);
      return;
    }
    if (!gameObject()->activeInHierarchy()) {
      Answer_(false, -1);
      return;
    }
    StartCoroutine(Probe());
  } catch (const std::exception& e) {
    AdsSettings::ReportFunctionNotSet(e.what());
    Answer_(false, -1);
  }
}

Routine CheckInternetConnectivity_Ume::Probe() {
  // Real time, not game time: a paused game must not hold the answer back forever.
  const double start = Time::realtimeSinceStartup;
  for (;;) {
    co_await WaitForSecondsRealtime(kPollSeconds);
    tempTime = static_cast<float>(Time::realtimeSinceStartup - start);
    if (!busy) co_return;  // answered meanwhile (the object was switched off)
    if (ping_ && ping_->Poll()) {
      const double ms = ping_->Milliseconds();
      Answer_(Connected(ms), ms);
      co_return;
    }
    if (tempTime >= timeOut) {
      Answer_(false, -1);
      co_return;
    }
  }
}

void CheckInternetConnectivity_Ume::Answer_(bool ok, double ms) {
  busy = false;
  tempTime = 0;
  ping_.reset();
  auto callers = std::move(waiting_);
  waiting_.clear();
  for (auto& a : callers) {
    try {
      a(ok, ms);
    } catch (const std::exception& e) {
      AdsSettings::ReportFunctionNotSet(e.what());
    }
  }
}
