#include "standins/host/src/core/savedsettings.h"

#include <host/notify.h>
#include <host/units.h>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

struct Unit {
    double millimeters;
    const MCHAR* suffix;
};

/// By UNITS_ value.
constexpr std::array<Unit, 7> UNITS = {{
    {25.4, u"\""},
    {304.8, u"'"},
    {1609344.0, u"mi"},
    {1.0, u"mm"},
    {10.0, u"cm"},
    {1000.0, u"m"},
    {1000000.0, u"km"},
}};

constexpr int SHOWN_DECIMALS = 3;

struct SceneUnits {
    int systemType = UNITS_CENTIMETERS;
    float systemScale = 1.f;
    int displayType = UNITS_GENERIC;
} units;

class UnitSettings final : public HostStandin::SavedSettings {
public:
    UnitSettings() : SavedSettings(u"units") {}

    void newScene() override { units = {}; }

private:
    IOResult write(ISave& save) override { return save.WriteValue(units); }

    IOResult read(ILoad& load) override {
        SceneUnits saved;
        const bool usable = load.ReadValue(saved) == IO_OK && SetMasterUnitInfo(saved.systemType, saved.systemScale) &&
                            SetDisplayUnit(saved.displayType);
        return usable ? IO_OK : IO_ERROR;
    }

    std::optional<MSTR> check(ILoad& load) override;
} unitSettings;

bool isUnit(const int type) {
    return type >= 0 && type < std::ssize(UNITS);
}

std::optional<MSTR> UnitSettings::check(ILoad& load) {
    SceneUnits saved;
    if (load.ReadValue(saved) != IO_OK) {
        return u"is cut short";
    }
    if (!isUnit(saved.systemType) || !(isUnit(saved.displayType) || saved.displayType == UNITS_GENERIC)) {
        return u"names a unit that does not exist";
    }
    if (!std::isfinite(saved.systemScale) || saved.systemScale <= 0.f) {
        return u"holds a scale of the system unit that is not a finite number above 0";
    }
    return std::nullopt;
}

double perSystemUnit(const int type) {
    return isUnit(type) ? GetMasterScale(type) : 1.0;
}

std::optional<int> unitWithSuffix(const MSTR& suffix) {
    if (suffix.isNull()) {
        return units.displayType;
    }
    const auto found = std::ranges::find_if(UNITS, [&](const Unit& unit) { return suffix.EqualsNoCase(unit.suffix); });
    return found == UNITS.end() ? std::nullopt : std::optional<int>(found - UNITS.begin());
}

std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::optional<float> decodeLength(std::string text) {
    std::ranges::replace(text, ',', '.');
    const std::string_view written = trimmed(text);
    double number = 0.0;
    const auto [rest, error] = std::from_chars(written.data(), written.data() + written.size(), number);
    const std::optional<int> unit = unitWithSuffix(MSTR::FromUTF8(trimmed({rest, written.data() + written.size()})));
    if (error != std::errc() || !unit) {
        return std::nullopt;
    }
    const double length = number / perSystemUnit(*unit);
    return std::abs(length) <= std::numeric_limits<float>::max() ? std::optional<float>(length) : std::nullopt;
}

} // namespace

double GetMasterScale(const int type) {
    return isUnit(type) ? units.systemScale * UNITS[units.systemType].millimeters / UNITS[type].millimeters : -1.0;
}

void GetMasterUnitInfo(int* type, float* scale) {
    *type = units.systemType;
    *scale = units.systemScale;
}

int SetMasterUnitInfo(const int type, const float scale) {
    if (!isUnit(type) || !std::isfinite(scale) || scale <= 0.f) {
        return 0;
    }
    units.systemType = type;
    units.systemScale = scale;
    BroadcastNotification(NOTIFY_UNITS_CHANGE);
    return 1;
}

int GetDisplayUnit() {
    return units.displayType;
}

int SetDisplayUnit(const int type) {
    if (!isUnit(type) && type != UNITS_GENERIC) {
        return 0;
    }
    units.displayType = type;
    BroadcastNotification(NOTIFY_UNITS_CHANGE);
    return 1;
}

MSTR FormatUniverseValue(const float value) {
    std::array<char, std::numeric_limits<double>::max_exponent10> digits;
    const double shown = value * perSystemUnit(units.displayType);
    std::string_view text(
        digits.data(),
        std::to_chars(digits.begin(), digits.end(), shown, std::chars_format::fixed, SHOWN_DECIMALS).ptr);
    while (text.ends_with('0') && !text.ends_with(".0")) {
        text.remove_suffix(1);
    }
    return MSTR::FromUTF8(text) + (isUnit(units.displayType) ? UNITS[units.displayType].suffix : u"");
}

float DecodeUniverseValue(const MCHAR* text, BOOL* valid) {
    const std::optional<float> length = decodeLength(MSTR(text).ToUTF8());
    if (valid) {
        *valid = length.has_value();
    }
    return length.value_or(0.f);
}
