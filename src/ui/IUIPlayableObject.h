/*
 * Declares the calls by which a group player starts, stops, resets and queries keyed animations
 * without knowing the concrete class; it holds no state.
 */
#pragma once
// IUIPlayableObject: what a group player can play (keyed UI animations).

#include <optional>
#include <string>
#include <vector>

namespace Quor {

// A forward declaration is enough, as the interface only hands out a pointer.
class ObjectAnimationGroupPlayer;

class IUIPlayableObject {
public:
    virtual ~IUIPlayableObject() = default;
    virtual bool IsProcessing() = 0;
    virtual void Play(const std::string& key, const std::string& cycleKey, std::optional<float> overrideTime) = 0;
    virtual void PlayIndependentUpdate(const std::string& key) = 0;
    virtual void Stop() = 0;
    virtual std::vector<std::string> AllKeys() const = 0;
    virtual void Reset() = 0;
    virtual void SetBufferValue() = 0;
    virtual ObjectAnimationGroupPlayer* MyFirstGroupPlayer() = 0;
};

} // namespace Quor
