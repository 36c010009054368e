#include <host/shadermanager.h>

namespace MaxSDK::Graphics {

namespace {

IShaderManagerCreator creator(ISHADER_MANAGER_CREATOR_INTERFACE_ID, u"IShaderManagerCreator", u"Viewport shaders",
                              nullptr, FP_CORE, {});

} // namespace

IShaderManagerCreator* IShaderManagerCreator::GetInstance() {
    return &creator;
}

IShaderManager* IShaderManagerCreator::CreateShaderManager(const IShaderManager::ShaderType type,
                                                           const MCHAR* className, const MCHAR* fileName,
                                                           ReferenceTarget* owner) {
    return new IShaderManager(type, className, fileName, owner);
}

void IShaderManagerCreator::DeleteShaderManager(IShaderManager* manager) {
    delete manager;
}

} // namespace MaxSDK::Graphics
