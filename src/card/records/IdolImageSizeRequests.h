#pragma once
// IdolImageSizeRequests: the image sizes one idol swap asked for. An illustration that is not on
// the device arrives frames later, so a caller that builds the live card from the records waits
// for this to answer: once, after Close(), when every size asked for has been set or has failed.

#include <cstddef>
#include <functional>

namespace Quor::Model::Data {

class NameCardObjectSerializeData;

class IdolImageSizeRequests {
public:
    // Whether a record is still the caller's; a size arriving for one that is not changes nothing.
    using Accepting = std::function<bool(const NameCardObjectSerializeData&)>;

    explicit IdolImageSizeRequests(std::function<void()> onSettled, Accepting accepting = {});

    // One more size asked for, and one size set or failed.
    void Open();
    void Settle();
    // No more sizes will be asked for; answers now when none is outstanding.
    void Close();

    bool Accepts(const NameCardObjectSerializeData& record) const { return !_accepting || _accepting(record); }
    std::size_t outstanding() const { return _outstanding; }
    bool answered() const { return _answered; }

private:
    void AnswerIfDone();

    std::function<void()> _onSettled;
    Accepting _accepting;
    std::size_t _outstanding = 0;
    bool _closed = false;
    bool _answered = false;
};

} // namespace Quor::Model::Data
