/*
 * Stops the start with a StartupError when the settings file has a problem or required keys are
 * missing. The fixed key list goes to Core::Settings, which answers with the ones it lacks, and
 * those are joined into one message.
 */
#include "apps/quor/SettingsCheck.h"

#include "apps/quor/StartupError.h"
#include "core/Settings.h"

namespace Quor::Program {

// A key left out of this list is not reported at start when it is missing. The list is built on
// the first call, and the returned reference stays valid until exit.
const std::vector<std::string>& RequiredSettings() {
    static const std::vector<std::string> keys{
        "server_uri_production",
        "server_uri_staging",
        "store_url",
        "raw_universal_link",
        "credentials_passphrase",
        "fingerprint_key_enciphered",
        "material_file_key",
        "twitter_passphrase",
        "twitter_api_key_enciphered",
        "twitter_api_secret_enciphered",
        "twitter_api_url",
        "twitter_upload_url",
        "twitter_web_url",
        "store_app_details_url",
        "exchange_link_tracker_parameter",
        "exchange_link_tracker_token",
        "mission_image_password",
        "push_application_id",
        "push_credential_id",
        "attribution_app_token",
        "attribution_tutorial_completed_event",
        "maker_site_url",
        "maker_faq_url",
        "account_service_url",
        "account_client_id",
        "app_version",
        "device_model",
        "operating_system",
        "application_identifier",
    };
    return keys;
}

void CheckSettings() {
    using Core::Settings;
    // Comes first, so a faulty file is reported as such and not as a list of missing keys.
    if (auto problem = Settings::FileProblem()) throw StartupError(*problem);
    const auto missing = Settings::MissingKeys(RequiredSettings());
    if (missing.empty()) return;
    std::string names;
    // Only the first key goes without a leading comma: store_url and app_version give "store_url",
    // "app_version".
    for (const auto& key : missing) names += (names.empty() ? "\"" : ", \"") + key + "\"";
    throw StartupError("the settings file " + Settings::File().string() + " lacks " + names);
}

} // namespace Quor::Program
