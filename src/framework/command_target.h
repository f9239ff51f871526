// CommandTarget and MessageMap: an object that handles commands (menu items, toolbar
// buttons, accelerators) and control notifications through a static table per class.
// A class declares its table by overriding GetMessageMap:
//
//   const fw::MessageMap* CPealView::GetMessageMap() const {
//       static const fw::MessageMap map(View::GetMessageMap(), {
//           fw::OnCommand(ID_PEAL_BACK, &CPealView::OnBack),
//           fw::OnUpdate(ID_STYLE_RW, &CPealView::OnUpdateStyleRw),
//       });
//       return &map;
//   }
//
// OnCmdMsg looks in the object's own tables (its class's, then its base classes');
// views, documents and frames extend it to route further (see App for the order).
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "framework/cmd_ui.h"

namespace fw {

class CommandTarget;

// What a control tells its dialog. Command is a menu command or a button's click.
enum class Notification { Command = 0, Clicked = 0, Change, KillFocus, SetFocus, SelChange, DoubleClick };

struct MessageEntry {
    int firstId = 0;
    int lastId = 0;
    Notification code = Notification::Command;
    std::function<void(CommandTarget&, int id)> handler;  // runs the command or notification
    std::function<void(CommandTarget&, CmdUI&)> update;   // sets the command's state
};

class MessageMap {
public:
    MessageMap(const MessageMap* base, std::initializer_list<MessageEntry> entries)
        : m_base(base), m_entries(entries) {}

    const MessageMap* GetBase() const { return m_base; }
    const std::vector<MessageEntry>& GetEntries() const { return m_entries; }

private:
    const MessageMap* m_base;
    std::vector<MessageEntry> m_entries;
};

// A command, a control notification, an update query or a probe for a handler.
struct CommandMessage {
    enum class Kind { Execute, Update, Probe };
    int id = 0;
    Notification code = Notification::Command;
    Kind kind = Kind::Execute;
    CmdUI* ui = nullptr;  // for Update
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;

    // Handles the message here or along this target's route; true when some table had an
    // entry for it (for Execute, the handler has run; for Update, the state is set).
    virtual bool OnCmdMsg(const CommandMessage& message);

protected:
    virtual const MessageMap* GetMessageMap() const;
    // Looks in this object's own tables only.
    bool DispatchOwn(const CommandMessage& message);
};

// Table entries. T is deduced from the member function.
template <class T>
MessageEntry OnCommand(int id, void (T::*fn)()) {
    return {id, id, Notification::Command, [fn](CommandTarget& t, int) { (static_cast<T&>(t).*fn)(); }, {}};
}
// A range of commands handled by one function that is told which one ran.
template <class T>
MessageEntry OnCommandRange(int firstId, int lastId, void (T::*fn)(int)) {
    return {firstId,
            lastId,
            Notification::Command,
            [fn](CommandTarget& t, int id) { (static_cast<T&>(t).*fn)(id); },
            {}};
}
template <class T>
MessageEntry OnUpdate(int id, void (T::*fn)(CmdUI&)) {
    return {id, id, Notification::Command, {}, [fn](CommandTarget& t, CmdUI& ui) {
                (static_cast<T&>(t).*fn)(ui);
            }};
}
template <class T>
MessageEntry OnUpdateRange(int firstId, int lastId, void (T::*fn)(CmdUI&)) {
    return {firstId, lastId, Notification::Command, {}, [fn](CommandTarget& t, CmdUI& ui) {
                (static_cast<T&>(t).*fn)(ui);
            }};
}
// A control's notification to its dialog: a button clicked, an edit or list losing focus.
template <class T>
MessageEntry OnNotify(int controlId, Notification code, void (T::*fn)()) {
    return {controlId, controlId, code, [fn](CommandTarget& t, int) { (static_cast<T&>(t).*fn)(); }, {}};
}
template <class T>
MessageEntry OnNotifyRange(int firstId, int lastId, Notification code, void (T::*fn)(int)) {
    return {firstId, lastId, code, [fn](CommandTarget& t, int id) { (static_cast<T&>(t).*fn)(id); }, {}};
}

}  // namespace fw
