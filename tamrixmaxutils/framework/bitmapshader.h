#pragma once

#include <host/shadermanager.h>

namespace Tamrix {

/// Presents a map to the realistic viewports as the host's own bitmap shader. The map supplies that shader's
/// parameters as an IParameterTranslator.
class ViewportBitmapShader {
public:
    ViewportBitmapShader() = default;
    ViewportBitmapShader(const ViewportBitmapShader&) = delete;

    ~ViewportBitmapShader() {
        if (manager) {
            Creator::GetInstance()->DeleteShaderManager(manager);
        }
    }

    /// The map's answer for ISHADER_MANAGER_INTERFACE_ID. It is made on the first request.
    BaseInterface* getManager(ReferenceTarget& map) {
        if (!manager) {
            manager =
                Creator::GetInstance()->CreateShaderManager(Manager::ShaderTypeMetaSL, u"max_Bitmap_Phen", u"", &map);
        }
        return manager;
    }

private:
    using Manager = MaxSDK::Graphics::IShaderManager;
    using Creator = MaxSDK::Graphics::IShaderManagerCreator;

    Manager* manager = nullptr;
};

} // namespace Tamrix
