#pragma once
// AsyncOperationHelper::Select: waits for an operation, hands it to a selector whatever its
// outcome, waits for the operation the selector returns and makes that outcome the outcome of
// a new, chained operation:
//   selected Success   chained Success (with the selected result, for AsyncOperation<T>)
//   selected Faulted   chained Faulted with the same exception
//   selected Canceled  chained Canceled with a fresh cancellation exception
//   selector null      chained Success (default result)
//   selector raises    chained Faulted with that exception (Canceled for a cancellation)
// The selector is never skipped: it tests the input's success() itself. A selector returning
// std::shared_ptr<AsyncOperation<>> gives an AsyncOperation<>; one returning
// std::shared_ptr<AsyncOperation<T>> gives an AsyncOperation<T>.

#include "core/AggregateException.h"
#include "core/AsyncOperation.h"
#include "core/AsyncOperationRunner.h"
#include "core/OperationCanceledException.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Quor {

namespace Detail {
template <class T>
struct OperationResultOf;
template <class T>
struct OperationResultOf<std::shared_ptr<AsyncOperation<T>>> {
    using Type = T;
};
template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

template <class Selector>
bool IsNullSelector(const Selector& selector) {
    if constexpr (std::is_pointer_v<Selector> || IsStdFunction<Selector>::value)
        return !selector;
    else
        return std::is_null_pointer_v<Selector>;
}

inline const AsyncOperation<>* Identity(const AsyncOperation<>* operation) { return operation; }
} // namespace Detail

class AsyncOperationHelper {
public:
    template <class TOperation, class Selector>
    static auto Select(std::shared_ptr<TOperation> operation, Selector selector) {
        static_assert(std::is_base_of_v<AsyncOperation<>, TOperation>, "Select chains operations");
        using Selected = std::invoke_result_t<Selector&, std::shared_ptr<TOperation>>;
        using TResult = typename Detail::OperationResultOf<Selected>::Type;
        if (!operation) throw std::invalid_argument("Value cannot be null. (Parameter 'operation')");
        if (Detail::IsNullSelector(selector))
            throw std::invalid_argument("Value cannot be null. (Parameter 'selector')");
        if constexpr (std::is_void_v<TResult>)
            return AsyncOperationRunner::Run(SingleReduce(std::move(operation), std::move(selector)));
        else
            return AsyncOperationRunner::Run<TResult>(SingleReduce(std::move(operation), std::move(selector)),
                                                      CancellationToken::None());
    }

    // The routine behind Select.
    template <class TOperation, class Selector>
    static Engine::Routine SingleReduce(std::shared_ptr<TOperation> operation, Selector reducer) {
        using Selected = std::invoke_result_t<Selector&, std::shared_ptr<TOperation>>;
        using TResult = typename Detail::OperationResultOf<Selected>::Type;

        co_yield operation; // only waited for: its outcome goes to the selector
        Selected selected = reducer(operation);
        if (!selected) co_return;
        if (Detail::Identity(selected.get()) != Detail::Identity(operation.get())) co_yield selected;

        switch (selected->status()) {
        case AsyncOperationStatus::Success:
            if constexpr (std::is_void_v<TResult>)
                co_yield nullptr;
            else
                co_yield selected->result(); // the runner takes it as the chained result
            co_return;
        case AsyncOperationStatus::Faulted: throw AggregateException(selected->exception());
        case AsyncOperationStatus::Canceled: throw OperationCanceledException();
        default: co_return;
        }
    }
};

} // namespace Quor
