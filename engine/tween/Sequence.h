#pragma once
// Sequence: a tween made of tweens and callbacks placed on one time line. Appended tweens run one
// after another, joined ones alongside the last one added, inserted ones at a given time. The
// tweens it holds are driven by it alone (they leave the manager) and read their start values
// when the sequence reaches them. Sequences always play forwards.

#include "engine/tween/Tween.h"

#include <vector>

namespace Engine {

class Sequence : public Tween {
public:
    Sequence();

    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(double at, TweenPtr tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double at, std::function<void()> callback);

protected:
    void ApplyTime(double time, bool forward) override;
    void Rewind() override;

private:
    struct Entry {
        double start;
        TweenPtr tween;
    };
    Sequence& Place(double at, TweenPtr tween);

    std::vector<Entry> _entries;
    double _lastStart = 0;
    double _lastTime = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

} // namespace Engine
