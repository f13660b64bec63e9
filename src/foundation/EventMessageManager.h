#pragma once

#include "foundation/EventMessage.h"
#include "foundation/EventMessageHandler.h"
#include "foundation/RemovableQueue.h"
#include "foundation/Singleton.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarnwick::Messages {

// The queued publish/subscribe bus. Messages queued now are dispatched by a later pump, which
// the game runs once per frame; a pump works through one queue while new messages go to the
// other, and stops early once its time budget is spent, leaving the rest first in line for the
// next pump. Handlers owned by a destroyed engine object are skipped and dropped. A handler that
// throws is reported (logged at error level with the event name) and costs nobody else their
// message: the other handlers and the rest of the batch are still delivered.
class EventMessageManager : public SingletonOf<EventMessageManager> {
public:
    using MessagePointer = std::shared_ptr<EventMessage>;
    using HandlerPointer = std::shared_ptr<EventMessageHandler>;
    using HandlerList = std::vector<HandlerPointer>;

    static constexpr int DEFAULT_PROCESS_ACTIVE_QUEUE_MAX_TIME_IN_MILLISECONDS = 500;
    static constexpr int NUMBER_OF_MESSAGE_QUEUES = 2;

    EventMessageManager();

    // Registers `messageHandler` under `eventName`, once: the same handler object twice is
    // registered once.
    void AddHandler(const std::string& eventName, const HandlerPointer& messageHandler);
    // Removes the first handler of `handler` under `eventName` (dropping the name when its list
    // empties), then takes `handler` out of every queued message's receivers.
    void RemoveHandler(const std::string& eventName, const ObjectReference& handler);
    // Removes the first element of `messageHandlers` owned by `handler`.
    static void RemoveHandler(HandlerList& messageHandlers, ObjectReference handler);
    void RemoveMessagesWithHandler(const ObjectReference& handler);

    // Queues for the next pump, or drops the message when nobody listens to its event name.
    void QueueMessage(const MessagePointer& eventMessage);
    // Dispatches now to a copy of the event name's handler list.
    void SendMessage(const MessagePointer& eventMessage);
    void Update() { ProcessActiveQueue(); }
    // One pump.
    void ProcessActiveQueue();
    // Removes the active queue's messages of `eventName`, when that name has handlers.
    void AbortMessage(const std::string& eventName);

    int processActiveQueueMaxTimeMilliseconds =
        DEFAULT_PROCESS_ACTIVE_QUEUE_MAX_TIME_IN_MILLISECONDS;

    // Inspection, for tests and diagnostics.
    int activeQueueIndex() const { return activeQueueIndex_; }
    const RemovableQueue<MessagePointer>& messageQueue(int index) const {
        return messageQueues_.at(static_cast<std::size_t>(index));
    }
    bool HasHandlers(const std::string& eventName) const;
    std::size_t HandlerCount(const std::string& eventName) const;

private:
    // Runs one handler's callback, reporting what it throws instead of letting it end the dispatch.
    static void Deliver(const EventMessageHandler& messageHandler,
                        const EventMessage& eventMessage);
    void DropHandler(const std::string& eventName, const HandlerPointer& messageHandler);
    RemovableQueue<MessagePointer>& ActiveQueue() {
        return messageQueues_[static_cast<std::size_t>(activeQueueIndex_)];
    }

    std::unordered_map<std::string, HandlerList> eventHandlerMap_;
    std::array<RemovableQueue<MessagePointer>, NUMBER_OF_MESSAGE_QUEUES> messageQueues_;
    int activeQueueIndex_ = 0;
    std::recursive_mutex mapLock_;
};

// Publishes a payload the way every sender does: an EventMessage from `sender`, BROADCAST,
// queued on the bus.
void Broadcast(ObjectReference sender, std::shared_ptr<EventObject> payload);

}  // namespace tarnwick::Messages
