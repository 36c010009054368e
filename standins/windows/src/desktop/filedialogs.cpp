#include "standins/windows/src/desktop/scripteduser.h"
#include "standins/windows/src/gui/toolkit.h"

#include <windows/controlclass.h>
#include <windows/filedialogs.h>
#include <windows/paths.h>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

using namespace WindowsStandin;

namespace {

using Kind = FileDialogRequest::Kind;

wxString startingFolder(const FileDialogRequest& request) {
    return request.directory.empty() ? wxString() : wxString::FromUTF8(realPath(request.directory));
}

long styleOf(const FileDialogRequest& request) {
    if (request.kind == Kind::SAVE) {
        return wxFD_SAVE | (request.askBeforeOverwriting ? wxFD_OVERWRITE_PROMPT : 0);
    }
    return wxFD_OPEN | wxFD_FILE_MUST_EXIST | (request.kind == Kind::OPEN_MULTIPLE ? wxFD_MULTIPLE : 0);
}

wxArrayString chooseFolder(wxWindow* parent, const FileDialogRequest& request) {
    wxDirDialog dialog(parent, toToolkit(request.title), startingFolder(request), wxDD_DEFAULT_STYLE);
    wxArrayString paths;
    if (dialog.ShowModal() == wxID_OK) {
        paths.Add(dialog.GetPath());
    }
    return paths;
}

wxArrayString chooseFiles(wxWindow* parent, const FileDialogRequest& request) {
    wxFileDialog dialog(parent, toToolkit(request.title), startingFolder(request), toToolkit(request.fileName),
                        toToolkit(request.filter), styleOf(request));
    wxArrayString paths;
    if (dialog.ShowModal() == wxID_OK) {
        dialog.GetPaths(paths);
    }
    return paths;
}

} // namespace

std::vector<std::u16string> ShowFileDialog(wxWindow* parent, const FileDialogRequest& request) {
    if (auto scripted = scriptedFiles(request)) {
        return std::move(*scripted);
    }
    std::vector<std::u16string> paths;
    if (canUseToolkit()) {
        for (const wxString& path : (request.kind == Kind::FOLDER ? chooseFolder : chooseFiles)(parent, request)) {
            paths.push_back(nativePath(path.utf8_string()));
        }
    }
    return paths;
}
