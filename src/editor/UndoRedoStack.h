#pragma once
// UndoRedoStack<T>: a history of commands with their data. An entry keeps the command, what its Do
// returned (handed to Undo) and what Do was given (handed to Do again on redo). Entries move
// between the two stacks as they are; nothing is copied, so the data they hold must not be
// changed by anyone once recorded. No depth limit.
//
// ICommand<T>: a command of the history.

#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Quor {

template <class T>
class ICommand {
public:
    virtual ~ICommand() = default;
    // Performs the command; answers what Undo needs.
    virtual T Do(T input) = 0;
    virtual T Undo(T input) = 0;
};

template <class T>
class UndoRedoStack {
public:
    using Command = std::shared_ptr<ICommand<T>>;
    struct CommandParam {
        Command cmd;
        T old;     // what Do answered, given to Undo
        T current; // the input of Do, given to Do again on redo
    };

    UndoRedoStack() { Reset(); }

    void SetOnChangedStackEvent(std::function<void()> action) { _onChangedStack = std::move(action); }

    int undoCount() const { return static_cast<int>(_undo.size()); }
    int redoCount() const { return static_cast<int>(_redo.size()); }
    // Oldest first.
    const std::vector<CommandParam>& undoEntries() const { return _undo; }
    const std::vector<CommandParam>& redoEntries() const { return _redo; }

    void Do(const Command& cmd, T input) {
        T result = cmd->Do(input);
        _undo.push_back(CommandParam{cmd, std::move(result), std::move(input)});
        _redo.clear();
        Changed();
    }

    bool Undo() {
        if (_undo.empty()) return false;
        CommandParam entry = std::move(_undo.back());
        _undo.pop_back();
        entry.cmd->Undo(entry.old);
        _redo.push_back(std::move(entry));
        Changed();
        return true;
    }

    bool Redo() {
        if (_redo.empty()) return false;
        CommandParam entry = std::move(_redo.back());
        _redo.pop_back();
        entry.cmd->Do(entry.current);
        _undo.push_back(std::move(entry));
        Changed();
        return true;
    }

    void Reset() {
        _undo.clear();
        _redo.clear();
        Changed();
    }

    // Reset, then this history becomes other's, each entry's command replaced by the first of commands of the
    // same run-time type; entries without one are dropped.
    void ReplaceData(const UndoRedoStack& other, const std::vector<Command>& commands) {
        const std::vector<CommandParam> undo = other._undo, redo = other._redo; // other may be this
        _undo.clear();
        _redo.clear();
        auto take = [&](const std::vector<CommandParam>& from, std::vector<CommandParam>& to) {
            for (const CommandParam& entry : from) {
                if (!entry.cmd) continue;
                for (const Command& command : commands)
                    if (command && typeid(*command) == typeid(*entry.cmd)) {
                        to.push_back(CommandParam{command, entry.old, entry.current});
                        break;
                    }
            }
        };
        take(undo, _undo);
        take(redo, _redo);
        Changed();
    }

private:
    void Changed() {
        if (_onChangedStack) _onChangedStack();
    }

    std::vector<CommandParam> _undo;
    std::vector<CommandParam> _redo;
    std::function<void()> _onChangedStack;
};

} // namespace Quor
