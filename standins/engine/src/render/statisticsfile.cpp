#include "standins/engine/src/render/statisticsfile.h"

#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/io/xmlwriter.h"

#include <engine/logger.h>
#include <engine/statistics.h>

namespace Tamrix::Engine {
namespace {

struct Named {
    const char16_t* name;
    int value;
};

constexpr Named COUNTERS[] = {
    {u"rays", int(StatCounter::RAYS)},
    {u"samples", int(StatCounter::SAMPLES)},
    {u"passes", int(StatCounter::PASSES)},
    {u"instancedPrimitives", int(StatCounter::INSTANCED_PRIMITIVES)},
    {u"uniquePrimitives", int(StatCounter::UNIQUE_PRIMITIVES)},
    {u"builtGroups", int(StatCounter::BUILT_GROUPS)},
    {u"renderThreads", int(StatCounter::RENDER_THREADS)},
    {u"accelerationMemory", int(StatCounter::ACCELERATION_MEMORY)},
    {u"accelerationBuild", int(StatCounter::ACCELERATION_BUILD)},
    {u"accelerationNodes", int(StatCounter::ACCELERATION_NODES)},
    {u"instanceTests", int(StatCounter::INSTANCE_TESTS)},
    {u"movedApart", int(StatCounter::MOVED_APART)},
};

constexpr Named PHASES[] = {
    {u"parsing", int(RenderPhase::PARSING)},          {u"displacement", int(RenderPhase::DISPLACEMENT)},
    {u"geometry", int(RenderPhase::GEOMETRY)},        {u"lights", int(RenderPhase::LIGHTS)},
    {u"secondaryGi", int(RenderPhase::SECONDARY_GI)}, {u"primaryGi", int(RenderPhase::PRIMARY_GI)},
    {u"rendering", int(RenderPhase::RENDERING)},      {u"denoising", int(RenderPhase::DENOISING)},
    {u"cleanup", int(RenderPhase::CLEANUP)},
};

} // namespace

void writeStatisticsFile(const Statistics& statistics, const String& path, Abstract::Logger& logger) {
    XmlWriterNode root(u"statistics");
    root.addAttribute(u"totalTimeMs", statistics.getTotalTime());
    for (const auto& [name, counter] : COUNTERS) {
        root.addChild(u"counter")
            .addAttribute(u"name", name)
            .addAttribute(u"value", statistics.getCounter(StatCounter(counter)));
    }
    for (const auto& [name, phase] : PHASES) {
        root.addChild(u"phase")
            .addAttribute(u"name", name)
            .addAttribute(u"timeMs", statistics.getPhaseTime(RenderPhase(phase)));
    }
    const Io::Path target(path);
    const Io::Path partial(path + u".partial");
    try {
        Io::writeTextFile(partial, u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + root.toString(true),
                          Io::TextEncoding::UTF8, {});
        if (!Io::moveFile(partial, target, Io::CopyFile::OVERWRITE)) {
            throw Exception(u"it cannot replace the file");
        }
    } catch (const Exception& error) {
        Io::removeFile(partial);
        logger.log({LogLevel::WARNING,
                    u"The render statistics were not written to " + target.shownStr() + u": " + error.getMessage()});
    }
}

} // namespace Tamrix::Engine
