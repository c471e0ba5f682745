#pragma once
// The keyed animation of the editor's short messages: "showmsg" fades the message in and, after
// a while, out again; "hidemsg" fades it out.

#include "ui/ObjectAnimation.h"

namespace Quor::EditorTools {

inline constexpr const char* ShowMessageKey = "showmsg";
inline constexpr const char* HideMessageKey = "hidemsg";
// Seconds a shown message stays before it fades.
inline constexpr float MessageStay = 2.5f;

inline ObjectAnimation& BuildToastAnimation(Engine::Node& node) {
    auto& animation = node.AddComponent<ObjectAnimation>();
    ObjectAnimation::ObjectAnimationData fadeIn;
    fadeIn.doFade = true;
    fadeIn.fadeAlpha = 1;
    fadeIn.fadeTime = 0.2f;
    ObjectAnimation::ObjectAnimationData fadeOut;
    fadeOut.doFade = true;
    fadeOut.fadeAlpha = 0;
    fadeOut.fadeTime = 0.3f;
    ObjectAnimation::ObjectAnimationData stayThenOut = fadeOut;
    stayThenOut.fadeDelay = MessageStay;
    animation.aniData = {{ShowMessageKey, {fadeIn, stayThenOut}, true}, {HideMessageKey, {fadeOut}, false}};
    return animation;
}

} // namespace Quor::EditorTools
