#include "card/records/IdolImageSizeRequests.h"

#include <utility>

namespace Quor::Model::Data {

IdolImageSizeRequests::IdolImageSizeRequests(std::function<void()> onSettled, Accepting accepting)
    : _onSettled(std::move(onSettled)), _accepting(std::move(accepting)) {}

void IdolImageSizeRequests::Open() { ++_outstanding; }

void IdolImageSizeRequests::Settle() {
    if (_outstanding > 0) --_outstanding;
    AnswerIfDone();
}

void IdolImageSizeRequests::Close() {
    _closed = true;
    AnswerIfDone();
}

void IdolImageSizeRequests::AnswerIfDone() {
    if (!_closed || _answered || _outstanding > 0) return;
    _answered = true;
    // Moved out first: the answer may drop the last reference to this object.
    auto answer = std::move(_onSettled);
    if (answer) answer();
}

} // namespace Quor::Model::Data
