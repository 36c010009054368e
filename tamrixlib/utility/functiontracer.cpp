#include "tamrixlib/utility/functiontracer.h"

#include "tamrixlib/io/wholefile.h"

#include <algorithm>
#include <chrono>

namespace Tamrix {

namespace {

struct TraceRecord {
    const char* firstText = nullptr;
    const char* secondText = nullptr;
    int startTicks = 0;
    /// 0 while the scope is open.
    int endTicks = 0;
    /// Good while the scope is open. Later the parent may move, when it gets a sibling.
    TraceRecord* parent = nullptr;
    Stack<TraceRecord> children;

    int duration() const { return endTicks - startTicks; }
};

const auto loadTime = std::chrono::steady_clock::now();
TraceRecord rootTrace;
TraceRecord* currentTrace = &rootTrace;
int traceDumpCounter = 0;

int millisecondsSinceLoad() {
    using namespace std::chrono;
    return static_cast<int>(duration_cast<milliseconds>(steady_clock::now() - loadTime).count());
}

void appendRecord(String& text, const TraceRecord& record, const int depth) {
    constexpr int INDENT = 3;
    constexpr int DURATION_WIDTH = 6;
    const String duration = toStr(record.duration());
    text << String(u' ', depth * INDENT + std::max(DURATION_WIDTH - duration.size(), 0)) << duration << u"ms       "
         << record.secondText << u" (" << record.firstText << u')';

    int inChildren = 0;
    for (const TraceRecord& child : record.children) {
        inChildren += child.duration();
    }
    if (inChildren > 0) {
        text << u". " << record.duration() - inChildren << u"ms spent in the function without traced sub-calls";
    }
    text << u'\n';

    if (!record.children.isEmpty()) {
        text << u'\n';
        for (const TraceRecord& child : record.children) {
            appendRecord(text, child, depth + 1);
        }
        text << u'\n';
    }
}

} // namespace

Detail::FunctionTracer::FunctionTracer(const char* firstText, const char* secondText) {
    currentTrace = &currentTrace->children.push({firstText, secondText, millisecondsSinceLoad(), 0, currentTrace, {}});
}

Detail::FunctionTracer::~FunctionTracer() {
    currentTrace->endTicks = millisecondsSinceLoad();
    currentTrace = currentTrace->parent;
}

void dumpTraces() {
    const Io::Path path(u"C:/Tamrix/tracer-log-" + toStr(traceDumpCounter++) + u".txt");
    String text = u"Call stack trace\n================\n\n";
    if (!rootTrace.children.isEmpty()) {
        appendRecord(text, rootTrace.children.back(), 0);
    }
    using enum Io::TextOutputStream::Open;
    Io::writeTextFile(path, text, Io::TextEncoding::UTF8, {TRUNCATE, WRITE_BOM});
    currentTrace->children.clear();
}

} // namespace Tamrix
