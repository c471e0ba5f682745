#pragma once
// GroupIcon: a producer group's mark: the icon and the label "１" to "５", or the operators'
// "運営" with no icon and the grey label. Colours set in the template take precedence.

#include "core/BaseScript.h"
#include "engine/scene/Color.h"

#include <string>

namespace Engine {
class Image;
class TextLabel;
} // namespace Engine

class GroupIcon : public BaseScript {
public:
    static constexpr int GroupCount = 6;
    static constexpr int ManagementIndex = 5;
    static constexpr Engine::Color DefaultColor{0.7058824f, 0.7019608f, 0.7019608f, 1};

    // The tab label of group index 0..5.
    static const std::string& GroupLabel(int index);

    // An index outside 0..5 shows group 1.
    void SetupGroupIcon(int index);
    void DefaultGroupIcon();

    int groupIndex() const { return _groupIndex; }
    bool isManagementUser() const { return _isManagementUser; }

    // Template settings.
    Engine::Color _defaultColor = DefaultColor;
    Engine::Handle<Engine::Image> _iconImage;
    Engine::Handle<Engine::TextLabel> _groupText;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    int _groupIndex = 0;
    bool _isManagementUser = false;
};
