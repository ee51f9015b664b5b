/*
 * Loads the policy text into its text component each time the component is enabled, taking the
 * first packaged file that can be read.
 */
#include "services/set_policy_text.h"

#include <filesystem>

#include "core/log.h"
#include "levels/project_config.h"
#include "platform/backend.h"
#include "platform/json.h"
#include "platform/services.h"
#include "platform/ui/text.h"
#include "services/privacy_policy_localizator.h"

void SetPolicyText::OnEnable() {
  if (!PolicyComponent) return;
  const std::string path = AndroidProjectConfig::Get().General.TextPath;
  if (path.empty()) return;
  const std::string base = platform::AssetsPath() + "/" + path;
  for (const std::string& file :
       {base + "_" + PrivacyPolicyLocalizator::Language(services()) + ".txt", base + ".txt"}) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::exists(file, ec)) continue;
    auto text = platform::ReadTextFile(file, platform::kPlainTextFileCap);
    if (!text) {
      core::Log::Error("SetPolicyText: " + text.error());
      // A file that exists but cannot be read still leaves the next one to try.
      continue;
    }
    PolicyComponent->text = std::move(*text);
    return;
  }
  core::Log::Warning("SetPolicyText: no policy text at " + base + ".txt");
}
