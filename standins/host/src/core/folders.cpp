#include <host/interface.h>
#include <windows/paths.h>

#include <filesystem>
#include <map>

const MCHAR* Interface::GetDir(const int which) {
    static const MSTR INSTALLED = u"C:\\Program Files\\Autodesk\\3ds Max 2019";
    static const MSTR PROJECT = u"C:\\3dsMax";
    static const std::map<int, MSTR> FOLDERS = {
        {APP_MAX_SYS_ROOT_DIR, INSTALLED},
        {APP_SCRIPTS_DIR, INSTALLED + u"\\scripts"},
        {APP_PLUGCFG_DIR, PROJECT + u"\\plugcfg"},
        {APP_SCENE_DIR, PROJECT + u"\\scenes"},
        {APP_IMAGE_DIR, PROJECT + u"\\sceneassets\\images"},
        {APP_RENDER_ASSETS_DIR, PROJECT + u"\\sceneassets\\renderassets"},
        {APP_PHOTOMETRIC_DIR, PROJECT + u"\\sceneassets\\photometric"},
        {APP_EXPORT_DIR, PROJECT + u"\\export"},
        {APP_AUTOBACK_DIR, PROJECT + u"\\autoback"},
        {APP_MATLIB_DIR, PROJECT + u"\\materiallibraries"},
        {APP_RENDER_OUTPUT_DIR, PROJECT + u"\\renderoutput"},
        {APP_TEMP_DIR, PROJECT + u"\\temp"},
    };

    const auto found = FOLDERS.find(which);
    if (found == FOLDERS.end()) {
        return nullptr;
    }
    // A folder that cannot be made shows as an error where a file is written into it.
    std::error_code ignored;
    std::filesystem::create_directories(WindowsStandin::realPath(found->second.str()), ignored);
    return found->second;
}
