// A million nodes of one mesh that a script makes, rendered and torn down by tamrix-host as a whole process, against a
// process that hands the same mesh and instances straight to Embree.

#include "benchmarks/budget.h"
#include "tests/support/common/folders.h"
#include "tests/support/common/shell.h"

#include <stdexcept>

namespace Bench {

namespace {

constexpr int SIDE = 1000;
constexpr int NODE_COUNT = SIDE * SIDE;
/// As the other scene workloads: 500 triangles.
constexpr int COLUMNS = 25;
constexpr int ROWS = 10;

/// The first node stands in a corner; each further one is an instance of it, a unit along in its row of SIDE. They
/// share one material, as nodes of one mesh mostly do.
std::string nodesScript() {
    const std::string side = std::to_string(SIDE);
    const std::string half = std::to_string(double(SIDE - 1) / 2.0);
    return "renderers.current = TamrixRenderer()\n"
           "renderers.current.bg_color = color 255 255 255\n"
           "sheet = Plane length:1 width:1 widthsegs:" +
           std::to_string(COLUMNS) + " lengthsegs:" + std::to_string(ROWS) + " material:(TamrixMtl()) pos:[-" + half +
           ", -" + half +
           ", 0]\n"
           "for i = 1 to " +
           std::to_string(NODE_COUNT - 1) + " do (\n    n = instance sheet\n    n.pos = [i - i / " + side + " * " +
           side + " - " + half + ", i / " + side + " - " + half +
           ", 0]\n)\n"
           "viewport.setCamera (Freecamera pos:[0,0,1200])\n";
}

Trial wholeProcess(const std::string& command) {
    return [command] {
        Testing::CommandResult result;
        const double seconds = secondsOf([&] { result = Testing::runCommand(command + " 2>&1"); });
        if (result.status != 0) {
            throw std::runtime_error(command + " has failed: " + result.output);
        }
        return seconds;
    };
}

Trials scriptedNodes() {
    const std::string folder = Testing::newScratchFolder();
    const std::string script = folder + "/nodes.ms";
    Testing::writeRealFile(script, nodesScript());
    const std::string bin = Testing::binFolder();
    return {wholeProcess(Testing::shellWord(bin + "/tamrix-host") + " " + Testing::shellWord(script) +
                         " --size 64x64 --passes 1 -o " + Testing::shellWord(folder + "/nodes.exr")),
            wholeProcess(Testing::shellWord(bin + "/tamrix-floor-nodes") + " " + std::to_string(NODE_COUNT) + " " +
                         std::to_string(SIDE) + " " + std::to_string(COLUMNS) + " " + std::to_string(ROWS))};
}

const Registered BUDGET{{"a million nodes made by a script, as a process", 3.0, scriptedNodes}};

} // namespace

} // namespace Bench
