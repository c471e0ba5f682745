#pragma once
// The card templates ("framework" content) the server offers: one per framework row of the
// fixtures, named as the app looks them up ("template_002_000001"), each a canvas record written
// with the app's own codec. A template is landscape and two-sided: side A holds an idol
// illustration, the producer-name, idol and game-ID texts (profile tags 1, 3 and 5) and the
// game-ID icon of a design style beside the last; side B an illustration and the producer name;
// the profile part carries a comment.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Quor::Server {

class FrameworkTemplates {
public:
    struct Template {
        std::string name;       // FrameworkData::GetTemplateFileName of its row
        std::string canvasText; // the ".canvas" record text
    };

    // One template per row of "framework.json" in `fixturesDir`; the illustrations are the
    // background-on idol illustrations of "sozai_idol_bg_on.json" in turn, the icon the first
    // game-ID icon with a design style of "sozai_icon.json". Throws when a table is unreadable.
    static std::vector<Template> FromFixtures(const std::filesystem::path& fixturesDir);

    // The record of one template.
    static std::string Canvas(std::int32_t frameworkId, const std::string& name, const std::string& frontIllustration,
                              const std::string& backIllustration, const std::string& gameIdIcon);
};

} // namespace Quor::Server
