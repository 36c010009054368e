#include "tamrixmax/settings/colorpickerstate.h"

#include "tamrixlibwx/colorpicker/colorpicker.h"
#include "tamrixmax/settings/systemsettings.h"

namespace Tamrix {
namespace {

using Picker = Wx::ColorPicker;

class SystemSettingsAccessor final : public Picker::IGlobalStateAccessor {
public:
    explicit SystemSettingsAccessor(MaxSystemSettings& settings) : settings(settings) {}

    void storeSpace(const Picker::Space space) override { settings.set(Prop::COLOR_PICKER_SPACE, int(space)); }
    Picker::Space loadSpace() override { return Picker::Space(settings.getInt(Prop::COLOR_PICKER_SPACE)); }
    void storeRange(const Picker::Range range) override { settings.set(Prop::COLOR_PICKER_RANGE, int(range)); }
    Picker::Range loadRange() override { return Picker::Range(settings.getInt(Prop::COLOR_PICKER_RANGE)); }

private:
    MaxSystemSettings& settings;
};

} // namespace

void keepColorPickerStateIn(MaxSystemSettings& settings) {
    Picker::setGlobalStateAccessor(makeAuto<SystemSettingsAccessor>(settings));
}

void stopKeepingColorPickerState() {
    Picker::setGlobalStateAccessor(nullptr);
}

} // namespace Tamrix
