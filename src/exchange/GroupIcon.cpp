/*
 * Draws a group's mark from its index. SetupGroupIcon stores the index and the management flag,
 * and DefaultGroupIcon draws from those two, so it can be called again later to bring back the
 * resting look.
 */
#include "exchange/GroupIcon.h"

#include "core/TextDefines.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Text.h"

const std::string& GroupIcon::GroupLabel(int index) {
    using T = TextDefines::Exchange;
    switch (index) {
    case 1: return T::exchangeHomeGroup02();
    case 2: return T::exchangeHomeGroup03();
    case 3: return T::exchangeHomeGroup04();
    case 4: return T::exchangeHomeGroup05();
    case 5: return T::exchangeHomeGroup06();
    default: return T::exchangeHomeGroup01();
    }
}

void GroupIcon::SetupGroupIcon(int index) {
    // An index of 6 or -1 becomes 0, so groupIndex() always matches the label shown.
    _groupIndex = index >= 0 && index < GroupCount ? index : 0;
    _isManagementUser = _groupIndex == ManagementIndex;
    DefaultGroupIcon();
}

void GroupIcon::DefaultGroupIcon() {
    // Index 5 hides the icon, and its label below takes the grey instead of white.
    if (auto* image = _iconImage.get()) image->node().SetActive(!_isManagementUser);
    if (auto* label = _groupText.get()) {
        label->text(GroupLabel(_groupIndex));
        label->color(_isManagementUser ? _defaultColor : Engine::Color::white());
    }
}

void GroupIcon::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_iconImage);
    v(_groupText);
}
