// Feeds damaged input to the readers of outside files, for a bounded time, under whatever sanitizers the build has.
//
//     tamrix-fuzz CORPUS SECONDS [TARGET...]   runs every file of CORPUS/TARGET, then mutations of them
//     tamrix-fuzz --seed CORPUS                writes the scene and volume files that the corpus starts from
//
// An input that crashes, trips a sanitizer or runs too long is written to CORPUS/TARGET/finding-HASH.EXT before the
// program dies, and so stays in the corpus as a case that every later run tries first.

#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/iesparser.h"
#include "tamrixlib/io/memorystream.h"
#include "tamrixlib/io/textstream.h"
#include "tests/fuzz/filereaders.h"
#include "tests/fuzz/volumes.h"
#include "tests/support/common/folders.h"
#include "tests/support/render/rendertest.h"

#include <engine/conf.h>
#include <engine/library.h>
#include <engine/logger.h>
#include <engine/scenefile.h>
#include <engine/settings.h>
#include <host/classdesc.h>
#include <host/interface.h>
#include <host/lifecycle.h>
#include <host/references.h>
#include <host/scenefile.h>
#include <host/scriptsession.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;
using namespace Tamrix;

namespace {

/// The longest that one input may take before it counts as a finding.
constexpr unsigned HANG_SECONDS = 20;
/// The scripts' own limit, after which the session interrupts them.
constexpr auto SCRIPT_TIME = std::chrono::milliseconds(300);

std::uint64_t fnv1a(const std::string_view bytes, std::uint64_t hash = 0xCBF29CE484222325) {
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3;
    }
    return hash;
}

// What is being tried, for the handlers that save it when the program dies.
std::string currentInput;
fs::path currentFinding;

void saveFinding() {
    if (currentFinding.empty()) {
        return;
    }
    if (std::FILE* file = std::fopen(currentFinding.c_str(), "wb")) {
        std::fwrite(currentInput.data(), 1, currentInput.size(), file);
        std::fclose(file);
        const char note[] = "\nThe input that failed is kept as a finding.\n";
        [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, note, sizeof(note) - 1);
    }
}

void onFatalSignal(const int signal) {
    saveFinding();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onHang(int) {
    const char note[] = "\nAn input ran too long.\n";
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, note, sizeof(note) - 1);
    saveFinding();
    _exit(1);
}

void watchForDeath() {
    for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        std::signal(signal, onFatalSignal);
    }
    std::signal(SIGALRM, onHang);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(saveFinding);
#endif
}

/// The scene archive's header: a signature, a format and the checksum of all that follows.
constexpr std::size_t SCENE_HEADER = 24, SCENE_CHECKSUM_AT = 16;

/// Mutations that keep the checksum whole reach past it, as a file edited on purpose would.
std::string withSceneChecksum(std::string bytes) {
    if (bytes.size() >= SCENE_HEADER) {
        const std::uint64_t hash = fnv1a(std::string_view(bytes).substr(SCENE_HEADER));
        std::memcpy(bytes.data() + SCENE_CHECKSUM_AT, &hash, sizeof(hash));
    }
    return bytes;
}

void loadScene(const std::string& bytes) {
    const std::vector<BYTE> data(bytes.begin(), bytes.end());
    for (ReferenceTarget* root : HostStandin::loadObjects(data)) {
        const TargetLock deleteUnlessReferenced(root);
    }
}

void runScript(const std::string& text) {
    // Ends the script once its time is up, and in any case before the session goes.
    struct Clock {
        std::atomic<bool> interrupted = false;
        std::thread thread{[this] {
            const auto end = std::chrono::steady_clock::now() + SCRIPT_TIME;
            while (!interrupted && std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            interrupted = true;
        }};
        ~Clock() {
            interrupted = true;
            thread.join();
            GetCOREInterface()->FileReset();
        }
    } clock;
    HostStandin::ScriptSession(&clock.interrupted).run(text);
}

void readImage(const std::string& bytes, const fs::path& seed) {
    Io::MemoryInputStream stream(bytes.data(), std::int64_t(bytes.size()));
    const Expected<Image> ignored =
        makeImage(stream, getImageFormatFromFileName(Io::Path(String::fromUtf8(seed.filename().string()))));
}

void readIes(const std::string& bytes) {
    Io::TextInputStream stream(makeAuto<Io::MemoryInputStream>(bytes.data(), std::int64_t(bytes.size())),
                               Io::TextEncoding::AUTODETECT, Io::TextInputStream::Open::NORMALIZE_NEWLINES);
    IesParser().parseIesLight(stream);
}

void readSettings(const std::string& bytes) {
    MemorySettings settings;
    Io::TextInputStream stream(makeAuto<Io::MemoryInputStream>(bytes.data(), std::int64_t(bytes.size())),
                               Io::TextEncoding::AUTODETECT, Io::TextInputStream::Open::NORMALIZE_NEWLINES);
    Conf::parse(settings, stream.readAll());
}

/// The reader needs a file, and an engine instance to fill.
void readSceneFile(const std::string& bytes) {
    static const fs::path file = fs::path(Testing::newScratchFolder()) / "fuzzed.scn";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    const SharedPtr<ICore> core =
        Library::createCore(u"Fuzz", makeShared<MemorySettings>(), makeShared<DiscardingLogger>());
    SceneFile::read(*core, Io::Path(String::fromUtf8(file.string())));
}

struct Target {
    const char* name;
    std::function<void(const std::string&, const fs::path& seed)> read;
    std::function<std::string(std::string)> prepare = [](std::string bytes) { return bytes; };
};

const Target TARGETS[] = {
    {"scene", [](const std::string& bytes, const fs::path&) { loadScene(bytes); }, withSceneChecksum},
    {"script", [](const std::string& bytes, const fs::path&) { runScript(bytes); }},
    {"image", readImage},
    {"ies", [](const std::string& bytes, const fs::path&) { readIes(bytes); }},
    {"settings", [](const std::string& bytes, const fs::path&) { readSettings(bytes); }},
    {"scenefile", [](const std::string& bytes, const fs::path&) { readSceneFile(bytes); }},
    {"proxy", Fuzz::readProxy},
    {"colortable", Fuzz::readColorTable},
    {"materiallibrary", Fuzz::readMaterialLibrary},
    {"hairscratch", Fuzz::readHairScratch},
    {"fumefx", Fuzz::renderFumeFxCache},
    {"vdb", Fuzz::readVdb},
    {"txr", Fuzz::readRenderState},
};

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// A few changes of the kinds that damage files: flipped and replaced bytes, edge values, cuts, repeats, splices.
std::string mutate(std::string bytes, const std::vector<std::string>& others, std::mt19937_64& random) {
    const auto below = [&random](const std::size_t bound) { return bound ? random() % bound : 0; };
    static constexpr std::uint32_t EDGES[] = {0,      1,      0x7F,       0x80,       0xFF,
                                              0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    for (int changes = 1 + int(below(4)); changes > 0; --changes) {
        const std::size_t at = below(bytes.size() + 1);
        switch (below(8)) {
        case 0:
            if (at < bytes.size()) {
                bytes[at] = char(bytes[at] ^ (1 << below(8)));
            }
            break;
        case 1:
            if (at < bytes.size()) {
                bytes[at] = char(random());
            }
            break;
        case 2: {
            const std::uint32_t edge = EDGES[below(std::size(EDGES))];
            const std::size_t width = std::size_t(1) << below(3);
            if (at + width <= bytes.size()) {
                std::memcpy(bytes.data() + at, &edge, width);
            }
            break;
        }
        case 3:
            bytes.erase(at, below(64));
            break;
        case 4:
            bytes.insert(at, bytes.substr(below(bytes.size() + 1), below(64)));
            break;
        case 5:
            bytes.insert(at, std::string(below(8) + 1, char(random())));
            break;
        case 6:
            if (!others.empty()) {
                const std::string& other = others[below(others.size())];
                bytes = bytes.substr(0, at) + other.substr(below(other.size() + 1));
            }
            break;
        default:
            bytes.resize(at);
            break;
        }
    }
    return bytes;
}

/// Answers how many inputs it tried.
long fuzz(const Target& target, const fs::path& folder, const std::chrono::steady_clock::time_point end,
          std::mt19937_64& random) {
    std::vector<fs::path> seeds;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        seeds.push_back(entry.path());
    }
    std::ranges::sort(seeds);
    std::vector<std::string> inputs;
    for (const fs::path& seed : seeds) {
        inputs.push_back(bytesOf(seed));
    }

    long tried = 0;
    const auto attempt = [&](const std::string& input, const fs::path& seed) {
        currentInput = input;
        currentFinding = folder / ("finding-" + std::to_string(fnv1a(input)) + seed.extension().string());
        alarm(HANG_SECONDS);
        try {
            target.read(input, seed);
        } catch (...) {
            // A refusal is an answer: only crashes, sanitizer reports and hangs are findings.
        }
        alarm(0);
        ++tried;
    };
    // Every earlier finding and seed first, as regression cases.
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        attempt(inputs[i], seeds[i]);
    }
    while (!seeds.empty() && std::chrono::steady_clock::now() < end) {
        const std::size_t pick = random() % seeds.size();
        attempt(target.prepare(mutate(inputs[pick], inputs, random)), seeds[pick]);
    }
    currentFinding.clear();
    return tried;
}

/// One saved object of each public class that can be made without a scene, as the scene loader's corpus.
int writeSceneSeeds(const fs::path& corpus) {
    const fs::path folder = corpus / "scene";
    fs::create_directories(folder);
    int written = 0;
    for (ClassDesc* desc : ClassDirectory::GetInstance().Classes()) {
        const SClass_ID family = desc->SuperClassID();
        const bool wanted = family == MATERIAL_CLASS_ID || family == TEXMAP_CLASS_ID || family == LIGHT_CLASS_ID ||
                            family == GEOMOBJECT_CLASS_ID || family == CAMERA_CLASS_ID || family == HELPER_CLASS_ID;
        if (!wanted || !desc->IsPublic()) {
            continue;
        }
        auto* object = static_cast<ReferenceTarget*>(desc->Create(FALSE));
        if (!object) {
            continue;
        }
        const TargetLock lock(object);
        const std::vector<BYTE> bytes = HostStandin::saveObjects({object});
        std::string name = MSTR(desc->ClassName()).ToUTF8();
        std::ranges::replace_if(
            name, [](const char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
        std::ofstream(folder / (name + ".scene"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ++written;
    }
    std::printf("%d scene seeds written to %s\n", written, folder.c_str());
    return 0;
}

} // namespace

int main(const int argc, char** argv) {
    setenv("TAMRIX_HOME", Testing::newScratchFolder().c_str(), 1);
    if (argc < 3) {
        std::fprintf(stderr, "tamrix-fuzz CORPUS SECONDS [TARGET...] | tamrix-fuzz --seed CORPUS\n");
        return 2;
    }
    Testing::startPlugins();
    if (std::string_view(argv[1]) == "--seed") {
        const int result = writeSceneSeeds(argv[2]);
        Fuzz::writeVolumeSeeds(argv[2]);
        HostStandin::shutDown();
        return result;
    }

    const fs::path corpus = argv[1];
    const std::vector<std::string> wanted(argv + 3, argv + argc);
    std::vector<const Target*> chosen;
    for (const Target& target : TARGETS) {
        if (wanted.empty() || std::ranges::count(wanted, target.name)) {
            chosen.push_back(&target);
        }
    }
    watchForDeath();
    const auto share =
        std::chrono::duration<double>(std::stod(argv[2]) / double(std::max<std::size_t>(chosen.size(), 1)));
    std::mt19937_64 random(std::random_device{}());
    int passed = 0;
    for (const Target* target : chosen) {
        const auto start = std::chrono::steady_clock::now();
        const long tried = fuzz(*target, corpus / target->name,
                                start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(share), random);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s: %ld inputs in %.0f s, nothing found\n", target->name, tried, seconds);
        std::fflush(stdout);
        ++passed;
    }
    std::printf("fuzz: %d passed, 0 failed\n", passed);
    std::fflush(stdout);
    // Whatever the plug-ins still hold would count as leaked.
    HostStandin::shutDown();
    return 0;
}
