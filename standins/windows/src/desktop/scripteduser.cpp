#include "standins/windows/src/desktop/scripteduser.h"

#include "standins/windows/src/kernel/immortal.h"

#include <windows/dialogs.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace WindowsStandin {

namespace {

/// The prompts of one kind: those that were made, and the answers to those to come.
template <class Prompt, class Answer>
struct Exchange {
    std::vector<Prompt> prompts;
    std::deque<Answer> answers;

    std::optional<Answer> ask(const Prompt& prompt) {
        prompts.push_back(prompt);
        if (answers.empty()) {
            return std::nullopt;
        }
        Answer answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

struct Users {
    std::mutex mutex;
    std::vector<ScriptedUser::Script*> scripts;
};

std::unique_lock<std::mutex> lockUsers() {
    return std::unique_lock(immortal<Users>().mutex);
}

ScriptedUser::Script* newestScript() {
    const auto& scripts = immortal<Users>().scripts;
    return scripts.empty() ? nullptr : scripts.back();
}

} // namespace

struct ScriptedUser::Script {
    Exchange<MessageBoxRecord, int> boxes;
    Exchange<MenuRecord, std::u16string> menus;
    Exchange<FileDialogRequest, std::vector<std::u16string>> fileDialogs;
};

ScriptedUser::ScriptedUser() : script(std::make_unique<Script>()) {
    const auto lock = lockUsers();
    immortal<Users>().scripts.push_back(script.get());
}

ScriptedUser::~ScriptedUser() {
    const auto lock = lockUsers();
    std::erase(immortal<Users>().scripts, script.get());
}

void ScriptedUser::willPress(const int button) {
    const auto lock = lockUsers();
    script->boxes.answers.push_back(button);
}

void ScriptedUser::willChoose(std::u16string menuLabel) {
    const auto lock = lockUsers();
    script->menus.answers.push_back(std::move(menuLabel));
}

void ScriptedUser::willPickFiles(std::vector<std::u16string> paths) {
    const auto lock = lockUsers();
    script->fileDialogs.answers.push_back(std::move(paths));
}

std::vector<MessageBoxRecord> ScriptedUser::messageBoxes() const {
    const auto lock = lockUsers();
    return script->boxes.prompts;
}

std::vector<MenuRecord> ScriptedUser::menus() const {
    const auto lock = lockUsers();
    return script->menus.prompts;
}

std::vector<FileDialogRequest> ScriptedUser::fileDialogs() const {
    const auto lock = lockUsers();
    return script->fileDialogs.prompts;
}

bool isUserScripted() {
    const auto lock = lockUsers();
    return newestScript() != nullptr;
}

std::optional<int> scriptedButton(const MessageBoxRecord& box) {
    const auto lock = lockUsers();
    if (ScriptedUser::Script* script = newestScript()) {
        return script->boxes.ask(box).value_or(IDCANCEL);
    }
    return std::nullopt;
}

std::optional<std::size_t> scriptedChoice(const MenuRecord& menu) {
    const auto lock = lockUsers();
    if (ScriptedUser::Script* script = newestScript()) {
        const std::optional<std::u16string> label = script->menus.ask(menu);
        return label ? std::ranges::find(menu.labels, *label) - menu.labels.begin() : menu.labels.size();
    }
    return std::nullopt;
}

std::optional<std::vector<std::u16string>> scriptedFiles(const FileDialogRequest& dialog) {
    const auto lock = lockUsers();
    if (ScriptedUser::Script* script = newestScript()) {
        return script->fileDialogs.ask(dialog).value_or(std::vector<std::u16string>());
    }
    return std::nullopt;
}

} // namespace WindowsStandin
