#pragma once
// What the ad layer is allowed to do, and where its settings come from.
//
// Family mode (on unless a grown-up switched it off in the parents' corner, stored under
// "familyMode"): no interstitial and no banner at all, rewarded videos only from the house
// provider. The "remote" settings are a small local file, "ad_settings.txt" in the data
// folder, one `key=value` a line:
//
//   showAds=false            the remote switch of the ad networks (default false)
//   probeAddress=127.0.0.1   numeric address the connectivity probe connects to
//   probePort=7
//   probeTimeout=2           seconds
//
// A missing or unreadable file, or a line that makes no sense, leaves the defaults: the
// probe stays on this machine.
#include <string>

namespace AdsSettings {

bool FamilyMode();
void SetFamilyMode(bool on);

struct Remote {
  bool showAds = false;
  std::string probeAddress = "127.0.0.1";
  int probePort = 7;
  float probeTimeout = 2.0f;
};
const Remote& remote();
// Reads "<dir>/ad_settings.txt" (keeps the defaults when it cannot), and points the
// platform's probe at the configured address.
void LoadRemote(const std::string& dir);
// Parses the text of a settings file (for tests).
Remote Parse(const std::string& text);
void SetRemote(const Remote& r);

// The hook every entry point of the ad layer hands a caught failure to, with the text
// "function not set". It does nothing unless a test or a debug build sets it.
void ReportFunctionNotSet(const std::string& message);
extern void (*reportHook)(const std::string& message);

}  // namespace AdsSettings
