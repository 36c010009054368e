#include "standins/engine/src/render/drmaster.h"

#include <engine/propertyids.h>
#include <engine/settings.h>

#include <mutex>
#include <vector>

namespace Tamrix {

namespace {

struct Announcement {
    DrSlaveEntry slave;
    String applicationId;
};

std::mutex announcementsLock;
std::vector<Announcement> announcements;

} // namespace

void announceDrSlave(const String& resolvedName, const String& address, const String& applicationId) {
    const std::scoped_lock lock(announcementsLock);
    std::erase_if(announcements, [&](const Announcement& entry) { return entry.slave.second == address; });
    announcements.push_back({{resolvedName, address}, applicationId});
}

void withdrawDrSlaves() {
    const std::scoped_lock lock(announcementsLock);
    announcements.clear();
}

namespace Engine {

void DrMaster::search(Stack<DrSlaveEntry>& found, const String& applicationId) {
    found.clear();
    {
        const std::scoped_lock lock(announcementsLock);
        for (const Announcement& entry : announcements) {
            if (entry.applicationId == applicationId) {
                found.push(entry.slave);
            }
        }
    }
    logger->log({LogLevel::INFO, u"The search for distributed-rendering slaves of " + applicationId + u" found " +
                                     toStr(int(found.size())) + u"."});
}

void DrMaster::describeJob(const Abstract::Settings& settings) const {
    if (!settings.getBool(Prop::DR_ENABLE)) {
        return;
    }
    const Stack<String> addresses = settings.get(Prop::DR_SLAVE_ADDRESSES).asStringArray();
    const Stack<String> names = settings.get(Prop::DR_SLAVE_RESOLVED_NAMES).asStringArray();
    const Stack<bool> enabled = settings.get(Prop::DR_SLAVE_ENABLED).asBoolArray();
    String slaves;
    for (std::int64_t i = 0; i < addresses.size(); ++i) {
        // A list of flags that does not match the addresses enables every slave.
        if (enabled.size() == addresses.size() && !enabled[i]) {
            continue;
        }
        slaves += (slaves.isEmpty() ? u"" : u", ") + addresses[i];
        if (i < names.size() && !names[i].isEmpty()) {
            slaves += u" (" + names[i] + u")";
        }
    }
    const auto onOff = [&](const PropertyId id) { return settings.getBool(id) ? String(u"on") : String(u"off"); };
    logger->log({LogLevel::INFO, u"Distributed rendering with the slaves [" + slaves + u"]: synchronization every " +
                                     toStr(settings.getInt(Prop::DR_SYNCH_INTERVAL)) + u" s, up to " +
                                     toStr(settings.getInt(Prop::DR_MAX_PIXELS)) + u" pixels at once, stripes " +
                                     onOff(Prop::DR_STRIPES) + u", search during the render " +
                                     onOff(Prop::DR_SEARCH_DURING_RENDER) + u", received EXR files kept " +
                                     onOff(Prop::DR_RETAIN_EXR) +
                                     u". No slave takes part: this engine renders every pixel itself."});
}

} // namespace Engine
} // namespace Tamrix
