/*
 * Walks an object's message maps from its own class's table through the base tables and runs the
 * first entry that fits the message. OnCmdMsg is the virtual way in, and DispatchOwn is the lookup
 * it starts with here.
 */
#include "framework/command_target.h"

namespace fw {

const MessageMap* CommandTarget::GetMessageMap() const {
    static const MessageMap map(nullptr, {});
    return &map;
}

bool CommandTarget::OnCmdMsg(const CommandMessage& message) {
    return DispatchOwn(message);
}

bool CommandTarget::DispatchOwn(const CommandMessage& message) {
    for (const MessageMap* map = GetMessageMap(); map; map = map->GetBase()) {
        for (const MessageEntry& entry : map->GetEntries()) {
            if (message.id < entry.firstId || message.id > entry.lastId || message.code != entry.code)
                continue;
            switch (message.kind) {
                case CommandMessage::Kind::Execute:
                    // Passing over an entry without a handler lets the search go on, so an
                    // OnUpdate entry listed ahead of the OnCommand entry for the same id doesn't
                    // hide it.
                    if (!entry.handler) continue;
                    entry.handler(*this, message.id);
                    return true;
                case CommandMessage::Kind::Probe:
                    if (!entry.handler) continue;
                    return true;
                case CommandMessage::Kind::Update:
                    if (!entry.update || !message.ui) continue;
                    entry.update(*this, *message.ui);
                    return true;
            }
        }
    }
    return false;
}

}  // namespace fw
