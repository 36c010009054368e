#pragma once

#include "tamrixmax/core/renderparams.h"
#include "tamrixmax/interactive/referencemanager.h"
#include "tamrixmax/maxapi/tamrixmax.h"
#include "tamrixmax/parsers/nodeparser/sceneparser.h"
#include "tamrixmax/settings/maxsettings.h"
#include "tests/support/render/rendertest.h"

#include <engine/geometry.h>
#include <host/node.h>
#include <host/triobject.h>

namespace Testing {

/// Runs the parsers without a render handler, so that a test can say what has changed.
class ParserTest : public RenderTest {
protected:
    ParserTest() {
        params.renderer = static_cast<Tamrix::TamrixMax*>(ip->GetCurrentRenderer());
        params.core = &core();
        params.settings = static_cast<Tamrix::MaxSettings*>(&settings());
        params.sceneRoot = ip->GetRootNode();
        params.outputSize = params.fullSize = {100, 100};
    }

    ~ParserTest() override { endParse(); }

    /// Translates the whole scene with a new parser.
    void parse(const std::string_view sceneScript = {}, const Tamrix::ExcludedNodes& selection = {}) {
        endParse();
        script(sceneScript);
        params.update();
        references = new Tamrix::ReferenceManager(params, {});
        parser = std::make_unique<Tamrix::SceneParser>(&core(), &params, references, nullptr);
        core().beginRender();
        parser->parseScene(selection);
    }

    void endParse() {
        if (parser) {
            core().endRender();
            engineScene().clear();
            parser.reset();
            references->release();
        }
    }

    Tamrix::Stack<Tamrix::IGeometryGroup*> groups() const { return engineScene().getGeometryGroups(); }

    /// Throws unless there is exactly one.
    const Tamrix::IGeometryGroup& onlyGroup() const {
        return groups().size() == 1 ? *groups()[0] : throw std::logic_error("Not exactly one geometry group");
    }

    /// The nodes of each group's instances, as in "A B | C".
    std::string layout() const {
        std::string text;
        for (const Tamrix::IGeometryGroup* group : groups()) {
            text += text.empty() ? "" : " |";
            for (int i = 0; i < group->getInstanceCount(); ++i) {
                text += (text.empty() ? "" : " ") + MSTR(group->getInstance(i).getNode()->GetName()).ToUTF8();
            }
        }
        return text;
    }

    Tamrix::RenderParams params;
    Tamrix::ReferenceManager* references = nullptr;
    std::unique_ptr<Tamrix::SceneParser> parser;
};

/// Adds a triangle with vertices of its own, a unit wide, at that height.
inline Face& addTriangle(Mesh& mesh, const float z = 0.f) {
    const int first = mesh.getNumVerts();
    mesh.setNumVerts(first + 3, true);
    mesh.setVert(first, 0.f, 0.f, z);
    mesh.setVert(first + 1, 1.f, 0.f, z);
    mesh.setVert(first + 2, 0.f, 1.f, z);
    mesh.setNumFaces(mesh.getNumFaces() + 1, true);
    mesh.faces.back().setVerts(first, first + 1, first + 2);
    return mesh.faces.back();
}

/// Geometry that hands over whatever mesh a function makes.
template <class Base = GeomObject>
class MadeObject : public Base {
public:
    using Make = std::function<void(Mesh&, TimeValue)>;

    explicit MadeObject(Make make, const Class_ID id = {0x7e57, 1}) : make(std::move(make)), id(id) {}

    Class_ID ClassID() override { return id; }
    Interval ObjectValidity(const TimeValue t) override { return {t, t}; }

    Mesh* GetRenderMesh(const TimeValue t, INode*, View&, BOOL& needDelete) override {
        auto mesh = std::make_unique<Mesh>();
        make(*mesh, t);
        needDelete = TRUE;
        return mesh.release();
    }

private:
    Make make;
    Class_ID id;
};

} // namespace Testing
