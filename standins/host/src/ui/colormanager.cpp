// The interface's colours start as the system's and change when the user, or a test, picks others.

#include <host/colormanager.h>
#include <host/notify.h>
#include <windows/gdi.h>

#include <map>

namespace HostStandin {
namespace {

/// The ids that the host knows, and the system colour that each starts as.
constexpr std::pair<ColorId, int> KNOWN_COLORS[] = {
    {0, COLOR_WINDOW},       // background
    {1, COLOR_WINDOWTEXT},   // text
    {113, COLOR_BTNFACE},    // the box of a viewport's label
    {114, COLOR_WINDOWTEXT}, // the text of a viewport's label
};

class ColorManager final : public IColorManager {
public:
    COLORREF GetColor(const ColorId id) override {
        if (const auto chosen = picked.find(id); chosen != picked.end()) {
            return chosen->second;
        }
        for (const auto& [known, system] : KNOWN_COLORS) {
            if (known == id) {
                return GetSysColor(system);
            }
        }
        return RGB(0, 0, 0);
    }

    void SetColor(const ColorId id, const COLORREF color) override {
        picked[id] = color;
        BroadcastNotification(NOTIFY_COLOR_CHANGE);
    }

private:
    std::map<ColorId, COLORREF> picked;
};

} // namespace
} // namespace HostStandin

IColorManager* GetColorManager() {
    static HostStandin::ColorManager manager;
    return &manager;
}
