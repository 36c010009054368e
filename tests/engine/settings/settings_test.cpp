#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/path.h"
#include "tamrixlib/io/wholefile.h"
#include "tests/support/common/failure.h"

#include <engine/conf.h>
#include <engine/propertydescriptor.h>
#include <windows/files.h>
#include <windows/handles.h>

#include <gmock/gmock.h>

using namespace Tamrix;

namespace Testing {
namespace {

TEST(PropertyTable, HasEachIdAndKeyOnceWithItsDefaultInRange) {
    for (const PropertyDescriptor& row : PropertyDescriptor::getAll()) {
        EXPECT_EQ(PropertyDescriptor::get(row.id), &row) << row.key;
        EXPECT_EQ(PropertyDescriptor::find(row.key), &row) << row.key;
        EXPECT_TRUE(row.clamp(row.defaultValue) == row.defaultValue) << row.key;
    }
    EXPECT_EQ(PropertyDescriptor::get(99999), nullptr);
}

TEST(Settings, RefuseTheWrongTypeAndUnknownIds) {
    MemorySettings settings;
    EXPECT_THROW(settings.getFloat(Prop::PASS_LIMIT), Exception);
    EXPECT_THROW(settings.set(Prop::PASS_LIMIT, true), Exception);
    EXPECT_THROW(settings.get(99999), Exception);
}

TEST(Conf, FileKeepsEveryTypeExactlyAndLeavesOutWhatIsFiltered) {
    const std::pair<PropertyId, Property> values[] = {
        {Prop::NUM_THREADS, -2},
        {Prop::EXPOSURE_EV, 1.f / 3.f},
        {Prop::CLONE_TEXMAPS, false},
        {Prop::BG_COLOR, Rgb(0.1f, 1e-8f, 12345.678f)},
        {Prop::STRING_OPTIONS, u" # a = \"b\"\r\nC:\\new\\ \u017E\\"},
        {Prop::RENDER_STAMP, u""},
        {Prop::DR_SLAVE_ADDRESSES, Stack<String>{u"a b", u"", u"10.0.0.1"}},
        {Prop::DR_SLAVE_ENABLED, Stack<bool>{true, false}},
    };
    MemorySettings saved;
    for (const auto& [id, value] : values) {
        saved.set(id, value);
    }
    saved.set(Prop::PASS_LIMIT, 9);
    const Io::Path file(u"C:\\" + Conf::getDefaultFileName());
    Conf::save(saved, file, [](const PropertyId id) { return id != Prop::PASS_LIMIT; });

    MemorySettings loaded;
    Conf::load(loaded, file);
    for (const auto& [id, value] : values) {
        EXPECT_TRUE(loaded.get(id) == value) << id;
    }
    EXPECT_EQ(loaded.getInt(Prop::PASS_LIMIT), 0);

    const Io::Path nowhere(u"C:\\no\\such\\folder.conf");
    EXPECT_THROW(Conf::load(loaded, nowhere), Exception);
    EXPECT_THROW(Conf::save(loaded, nowhere), Exception);
}

TEST(Conf, AFileThatCannotBeLoadedSaysWhyAndLeavesTheSettingsAlone) {
    const Io::Path folder(u"C:\\conf-faults");
    Io::createDirs(folder);
    const Io::Path inUse = folder / u"in-use.conf";
    const Io::Path damaged = folder / u"damaged.conf";
    Io::writeTextFile(inUse, u"Int progressive.passLimit = 7\n", Io::TextEncoding::UTF8, {});
    Io::writeTextFile(damaged, u"# saved\nInt progressive.passLimit = 7\nInt progressive.passLimit = many\n",
                      Io::TextEncoding::UTF8, {});
    const HANDLE holder = CreateFileW(inUse.platformStr().cStr(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    const std::pair<Io::Path, const char*> cases[] = {
        {folder / u"missing.conf", "missing.conf': The file does not exist."},
        {folder, "conf-faults': It is a folder, not a file."},
        {inUse, "in-use.conf': The file is in use by another process."},
        {damaged, "Line 3: Not a value of the type Int: Int progressive.passLimit = many"},
    };
    for (const auto& [file, reason] : cases) {
        MemorySettings settings;
        try {
            Conf::load(settings, file);
            ADD_FAILURE() << "loaded " << file.nativeStr().toStdString();
        } catch (const Exception& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(reason));
        }
        EXPECT_EQ(settings.getInt(Prop::PASS_LIMIT), 0) << reason;
    }
    CloseHandle(holder);
    Io::removeDirRecursive(folder);
}

TEST(Conf, HandWrittenLinesAreReadAndBroughtIntoRange) {
    MemorySettings settings;
    Conf::parse(settings, u"# comment\r\n\r\n  int dof.bokehBlades=1000\r\nbool\tdof.use = 1");
    EXPECT_EQ(settings.getInt(Prop::DOF_BOKEH_BLADES), 128);
    EXPECT_TRUE(settings.getBool(Prop::DOF_USE));
}

TEST(Conf, ChoicesAreWrittenByNameAndReadByNameOrNumber) {
    MemorySettings settings;
    Conf::parse(settings, u"Int vfb.type = Native\nInt texmapFiltering = 2\nInt shading.secondarySolver = GiCache");
    EXPECT_EQ(settings.getInt(Prop::VFB_TYPE), 1);
    EXPECT_EQ(settings.getInt(Prop::SECONDARY_SOLVER), 4);
    EXPECT_THROW(Conf::parse(settings, u"Int vfb.type = GiCache"), Exception);

    const Stack<String> lines = Conf::write(settings).explode(u"\n");
    EXPECT_TRUE(lines.contains(u"Int vfb.type = native"));
    EXPECT_TRUE(lines.contains(u"Int texmapFiltering = All"));
}

TEST(Conf, FaultyLineIsNamedAndNothingIsStored) {
    for (const char16_t* line : {u"nonsense", u"Int nothing = 1", u"Float progressive.passLimit = 1",
                                 u"Int progressive.passLimit = 1x", u"Int progressive.passLimit = 99999999999",
                                 u"Float camera.iso = nan", u"Vec3 bg.color = 1 2", u"String lut.path = \"open\\"}) {
        MemorySettings settings;
        EXPECT_THAT(failureOf([&] { Conf::parse(settings, u"Bool dof.use = true\n" + String(line)); }),
                    testing::StartsWith("Line 2: "));
        EXPECT_FALSE(settings.getBool(Prop::DOF_USE));
    }
}

} // namespace
} // namespace Testing
