#include "standins/host/src/script/actions.h"

#include "standins/host/src/core/lasting.h"

#include <host/scriptsession.h>

namespace HostStandin {
namespace {

constexpr int TABLE_ID = 1;

struct Actions {
    std::vector<Action*> all;
    int lastId = 0;
};

} // namespace

Action::Action(MSTR menuText, std::function<bool()> isEnabled, std::function<bool()> execute)
    : id(++lasting<Actions>().lastId),
      menuText(std::move(menuText)),
      isEnabled(std::move(isEnabled)),
      execute(std::move(execute)) {
    lasting<Actions>().all.push_back(this);
}

Action::~Action() {
    std::erase(lasting<Actions>().all, this);
}

namespace Script {
namespace {

Value actionItem(const Arguments& arguments, const Context&) {
    const std::vector<Action*>& all = lasting<Actions>().all;
    const int number = arguments[0].toInt();
    if (number < 1 || number > std::ssize(all)) {
        return {};
    }
    const Action& action = *all[number - 1];
    const auto getMenuText = [text = action.menuText.ToUTF8()](const Arguments& given, const Context&) {
        const auto* reference = given[0].entity<VariableReference>();
        if (!reference) {
            given[0].refuse("a &variable");
        }
        *reference->variable = text;
        return Value();
    };
    return makeEntity<Record>("actionItem",
                              Record::Fields{{"id", action.id},
                                             {"isEnabled", action.isEnabled()},
                                             {"getMenuText", makeEntity<Primitive>("getMenuText", 1, getMenuText)}});
}

Value actionTable(const Arguments& arguments, const Context&) {
    if (arguments[0].toInt() != 1) {
        return {};
    }
    return makeEntity<Record>("actionTable",
                              Record::Fields{{"id", TABLE_ID},
                                             {"numActionItems", int(lasting<Actions>().all.size())},
                                             {"getActionItem", makeEntity<Primitive>("getActionItem", 1, actionItem)}});
}

Value executeAction(const Arguments& arguments, const Context&) {
    for (const Action* action : lasting<Actions>().all) {
        if (arguments[0].toInt() == TABLE_ID && arguments[1].toString() == std::to_string(action->id)) {
            return action->isEnabled() && action->execute();
        }
    }
    return false;
}

} // namespace

Value actionManager() {
    return makeEntity<Record>(
        "actionMan", Record::Fields{{"numActionTables", 1},
                                    {"getActionTable", makeEntity<Primitive>("getActionTable", 1, actionTable)},
                                    {"executeAction", makeEntity<Primitive>("executeAction", 2, executeAction)}});
}

} // namespace Script
} // namespace HostStandin
