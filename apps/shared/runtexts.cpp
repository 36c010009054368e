#include "apps/shared/runtexts.h"

#include "apps/shared/stopsignals.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace TamrixPrograms {

std::string seconds(const std::chrono::steady_clock::duration time) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f s", std::chrono::duration<double>(time).count());
    return text;
}

std::string passCount(const std::optional<long long> passes) {
    return passes ? std::to_string(*passes) + (*passes == 1 ? " pass" : " passes") : "passes not reported";
}

std::vector<PictureNote> pictureNotes(const std::string& software, const std::optional<long long> passes,
                                      const std::chrono::steady_clock::duration time, const int stoppedBy) {
    const std::string done = passCount(passes) + ", " + seconds(time);
    std::vector<PictureNote> notes = {
        {"Software", software},
        {"ImageDescription", stoppedBy ? "stopped by " + signalName(stoppedBy) + " (" + done + ")" : done},
        {"tamrix:seconds", std::chrono::duration<float>(time).count()},
    };
    if (passes) {
        notes.push_back({"tamrix:passes", int(std::min<long long>(*passes, std::numeric_limits<int>::max()))});
    }
    if (stoppedBy) {
        notes.push_back({"tamrix:stopped", signalName(stoppedBy)});
    }
    return notes;
}

} // namespace TamrixPrograms
