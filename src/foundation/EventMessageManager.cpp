/*
 * Routes event messages by name to registered handlers, either at once or through two queues that
 * swap roles at each pump. QueueMessage appends to the active queue; ProcessActiveQueue then makes
 * the other queue active and passes the waiting messages one by one to SendMessage, which calls
 * the handlers. The handler map decides what gets in: a name is present only while its list has
 * entries, so the removal paths erase emptied lists.
 */
#include "foundation/EventMessageManager.h"

#include "platform/core/CaughtExceptions.h"
#include "platform/time/Stopwatch.h"

#include <algorithm>

namespace tarnwick::Messages {

EventMessageManager::EventMessageManager() = default;

void EventMessageManager::AddHandler(const std::string& eventName,
                                     const HandlerPointer& messageHandler) {
    const std::lock_guard<std::recursive_mutex> lock(mapLock_);
    HandlerList& handlers = eventHandlerMap_[eventName];
    // Pointers are compared, not owners, so one owner may hold two different handlers under a name
    // and gets both calls.
    if (std::find(handlers.begin(), handlers.end(), messageHandler) != handlers.end()) {
        return;
    }
    handlers.push_back(messageHandler);
}

void EventMessageManager::RemoveHandler(const std::string& eventName,
                                        const ObjectReference& handler) {
    const std::lock_guard<std::recursive_mutex> lock(mapLock_);
    const auto it = eventHandlerMap_.find(eventName);
    if (it == eventHandlerMap_.end()) {
        return;
    }
    RemoveHandler(it->second, handler);
    // An empty list left here would make QueueMessage and HasHandlers believe that somebody still
    // listens.
    if (it->second.empty()) {
        eventHandlerMap_.erase(it);
    }
    RemoveMessagesWithHandler(handler);
}

void EventMessageManager::RemoveHandler(HandlerList& messageHandlers, ObjectReference handler) {
    const auto it =
        std::find_if(messageHandlers.begin(), messageHandlers.end(),
                     [&handler](const HandlerPointer& h) { return h->handler == handler; });
    if (it != messageHandlers.end()) {
        messageHandlers.erase(it);
    }
}

void EventMessageManager::RemoveMessagesWithHandler(const ObjectReference& handler) {
    for (auto& queue : messageQueues_) {
        for (const MessagePointer& message : queue) {
            auto& receivers = message->receivers;
            if (const auto it = std::find(receivers.begin(), receivers.end(), handler);
                it != receivers.end()) {
                receivers.erase(it);
            }
            // A multicast without receivers can reach nobody, while a broadcast ignores its
            // receivers and stays queued. Messages are only flagged here and removed after the
            // loop, so the queue does not change while it is iterated.
            if (message->type == MessageType::MULTICAST && receivers.empty()) {
                message->SetNullified();
            }
        }
        queue.RemoveAll([](const MessagePointer& message) { return message->nullified; });
    }
}

void EventMessageManager::QueueMessage(const MessagePointer& eventMessage) {
    if (!eventMessage || !eventMessage->eventObject) {
        return;
    }
    // Listeners are checked now, not at the pump: a message queued before its name's first handler
    // registers is lost.
    if (eventHandlerMap_.find(eventMessage->eventObject->name) == eventHandlerMap_.end()) {
        return;
    }
    ActiveQueue().Enqueue(eventMessage);
}

void EventMessageManager::SendMessage(const MessagePointer& eventMessage) {
    if (!eventMessage || !eventMessage->eventObject) {
        return;
    }
    const std::string& eventName = eventMessage->eventObject->name;
    const auto it = eventHandlerMap_.find(eventName);
    if (it == eventHandlerMap_.end()) {
        return;
    }
    // Callbacks may add or remove handlers, which would invalidate iteration over the live list.
    // With the copy, a handler added meanwhile misses this message, and one removed meanwhile
    // still receives it.
    const HandlerList handlers = it->second;
    for (const HandlerPointer& messageHandler : handlers) {
        if (messageHandler->handler.IsDestroyedEngineObject()) {
            DropHandler(eventName, messageHandler);
            continue;
        }
        switch (eventMessage->type) {
            case MessageType::MULTICAST: {
                const auto& receivers = eventMessage->receivers;
                if (std::find(receivers.begin(), receivers.end(), messageHandler->handler) !=
                    receivers.end()) {
                    Deliver(*messageHandler, *eventMessage);
                }
                break;
            }
            case MessageType::BROADCAST:
                Deliver(*messageHandler, *eventMessage);
                break;
            case MessageType::UNDEFINED:
                break;
        }
    }
}

void EventMessageManager::Deliver(const EventMessageHandler& messageHandler,
                                  const EventMessage& eventMessage) {
    engine::CaughtExceptions::Guard(
        [&eventMessage] { return "the bus handler of " + eventMessage.eventObject->name; },
        [&messageHandler, &eventMessage] { messageHandler.action(eventMessage); });
}

void EventMessageManager::DropHandler(const std::string& eventName,
                                      const HandlerPointer& messageHandler) {
    const std::lock_guard<std::recursive_mutex> lock(mapLock_);
    // Looked up afresh, because callbacks earlier in the dispatch may have changed the map.
    const auto it = eventHandlerMap_.find(eventName);
    if (it == eventHandlerMap_.end()) {
        return;
    }
    std::erase(it->second, messageHandler);
    if (it->second.empty()) {
        eventHandlerMap_.erase(it);
    }
}

void EventMessageManager::ProcessActiveQueue() {
    const int processedIndex = activeQueueIndex_;
    // Swapping first sends whatever handlers queue during this pump to the next one. A handler
    // must not start a pump itself: the nested swap would return to the queue being worked through
    // and clear it.
    activeQueueIndex_ = (activeQueueIndex_ + 1) % NUMBER_OF_MESSAGE_QUEUES;
    ActiveQueue().Clear();
    auto& processed = messageQueues_[static_cast<std::size_t>(processedIndex)];

    const engine::Stopwatch stopwatch;
    while (processed.Count() > 0) {
        SendMessage(processed.Dequeue());
        // Checked after each send, so even a budget of 0 delivers one message. With 500 ms, sends
        // of 300 and 250 ms stop the pump at 550.
        if (stopwatch.ElapsedMilliseconds() >= processActiveQueueMaxTimeMilliseconds) {
            break;
        }
    }
    // Moving from back to front keeps the order: leftovers C, D ahead of a new N give D, N and
    // then C, D, N.
    while (processed.Count() > 0) {
        ActiveQueue().EnqueueFront(processed.DequeueBack());
    }
}

void EventMessageManager::AbortMessage(const std::string& eventName) {
    if (eventHandlerMap_.find(eventName) == eventHandlerMap_.end()) {
        return;
    }
    // Called from a handler during a pump, this leaves the batch being dispatched alone.
    ActiveQueue().RemoveAll([&eventName](const MessagePointer& message) {
        return message->eventObject->name == eventName;
    });
}

bool EventMessageManager::HasHandlers(const std::string& eventName) const {
    return eventHandlerMap_.find(eventName) != eventHandlerMap_.end();
}

std::size_t EventMessageManager::HandlerCount(const std::string& eventName) const {
    const auto it = eventHandlerMap_.find(eventName);
    return it != eventHandlerMap_.end() ? it->second.size() : 0;
}

void Broadcast(ObjectReference sender, std::shared_ptr<EventObject> payload) {
    auto message = std::make_shared<EventMessage>(std::move(sender), std::move(payload));
    // The message starts as MULTICAST and has no receivers here, so without this change
    // SendMessage would deliver it to nobody.
    message->SetMessageType(MessageType::BROADCAST);
    EventMessageManager::instance().QueueMessage(message);
}

}  // namespace tarnwick::Messages
