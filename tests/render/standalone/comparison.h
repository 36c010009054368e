#pragma once

// Renders a scene in the plug-in, exports it and renders the file in the standalone program, and compares the two.

#include "tests/support/common/shell.h"
#include "tests/support/render/rendertest.h"

#include <functional>
#include <string>
#include <vector>

namespace Testing {

/// The standalone program, as a word of a shell's command line.
std::string standaloneRenderer();

/// A change to the text of a scene file, and what the standalone program says when it refuses the changed file.
struct FileFault {
    std::string from;
    std::string to;
    std::string fault;
};

class Standalone : public RenderTest {
protected:
    Standalone();

    /// Exports the scene as it stands and renders the file in the standalone program, as a user would.
    CommandResult exportAndRun(const std::string& name = "scene.scn");

    /// What the standalone program saved for the scene, with row 0 at the bottom as the engine has it.
    Picture standalonePicture(const std::string& name = "scene.exr") const;

    /// Renders the scene in the plug-in, then exports it and renders the file in the standalone program, which has
    /// nothing but the file. The two pictures must agree within the noise.
    void expectSamePicture(const std::string& scene);

    /// Makes each change to the text alone and expects the standalone program to refuse the file, saying why.
    void expectRefused(const std::string& text, const std::vector<FileFault>& faults) const;

    std::string folder;
};

/// The stage of most comparisons: at 16 passes over a background, the maps, a ground of 400 units square, the objects,
/// the lights and the camera, which by default looks down at the middle of the ground from the front.
class Stage {
public:
#define TAMRIX_STAGE_PART(part)                                                                                        \
    Stage& part(std::string text) {                                                                                    \
        part##Text = std::move(text);                                                                                  \
        return *this;                                                                                                  \
    }
    TAMRIX_STAGE_PART(maps)
    TAMRIX_STAGE_PART(ground)
    TAMRIX_STAGE_PART(objects)
    TAMRIX_STAGE_PART(lights)
    TAMRIX_STAGE_PART(background)
    TAMRIX_STAGE_PART(camera)
#undef TAMRIX_STAGE_PART

    std::string script() const {
        return "r.main_passLimit = 16\n" + backgroundText + "\n" + mapsText + "\nPlane length:400 width:400 " +
               groundText + "\n" + objectsText + "\n" + lightsText + "\nviewport.setCamera (" + cameraText + ")";
    }

private:
    std::string mapsText;
    std::string groundText = "material:(TamrixMtl colorDiffuse:(color 200 200 200))";
    std::string objectsText;
    std::string lightsText = "TamrixLight shape:1 width:80 height:80 intensity:20 pos:[0,-100,200]";
    std::string backgroundText = "r.bg_color = color 60 60 60";
    std::string cameraText = "Freecamera pos:[0,-300,120] rotation:(eulerAngles 72 0 0)";
};

/// How many pixels of the columns [x0, x1) and rows [y0, y1) have the property.
int countPixels(const Picture& picture, int x0, int x1, int y0, int y1,
                const std::function<bool(const Tamrix::Rgb&)>& has);

/// The two pictures agree within the noise of 16 passes: in their mean, and in all but one pixel in a hundred.
void expectAlike(const Picture& plugin, const Picture& standalone);

} // namespace Testing
