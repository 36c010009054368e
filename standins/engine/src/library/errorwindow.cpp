#include <engine/errorwindow.h>

#include <algorithm>

namespace Tamrix {
namespace {

auto isRepeatOf(const ErrorMessage& message) {
    return [&message](const ErrorMessage& other) {
        return other.level == message.level && other.code == message.code && other.text == message.text;
    };
}

} // namespace

void ErrorWindow::add(ErrorMessage message) {
    const std::lock_guard lock(mutex);
    ErrorMessage* earlier = std::ranges::find_if(messages, isRepeatOf(message));
    if (earlier == messages.end()) {
        messages.push(std::move(message));
    } else {
        message.count += earlier->count;
        *earlier = std::move(message);
    }
}

Stack<ErrorMessage> ErrorWindow::getMessages() const {
    const std::lock_guard lock(mutex);
    return messages;
}

bool ErrorWindow::runAction(const int index) {
    // The action runs on a copy and without the lock, because it may report messages of its own.
    const Stack<ErrorMessage> shown = getMessages();
    if (index < 0 || index >= shown.size() || !shown[index].action || !shown[index].action->run) {
        return false;
    }
    if (shown[index].action->run()) {
        const std::lock_guard lock(mutex);
        messages.removeIf(isRepeatOf(shown[index]));
    }
    return true;
}

void ErrorWindow::clear() {
    const std::lock_guard lock(mutex);
    messages.clear();
}

} // namespace Tamrix
