#include "tamrixlib/common/exception.h"
#include "tamrixlib/io/filesystem.h"
#include "tamrixlib/io/wholefile.h"
#include "tamrixlib/platform/registry.h"
#include "tests/support/common/folders.h"

#include <engine/materiallibrary.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Tamrix;
using namespace Tamrix::MaterialLibrary;

namespace Testing {
namespace {

namespace Registry = WinApi::Registry;

class MaterialIndex : public testing::Test {
protected:
    MaterialIndex() : folder(newScratchFolder()) {
        Registry::deleteKey(String(Paths::REGISTRY_KEY) + u"/Usage");
        Registry::createKey(u"HKEY_CURRENT_USER/Software/Tamrix");
        Registry::createKey(Paths::REGISTRY_KEY)->setValue(u"Path", String::fromUtf8(folder.c_str()));
        std::filesystem::create_directories(folder + "/Local");
    }
    void writeIndex(const std::string& text) const { std::ofstream(folder + "/Local/TamrixMaterials.xml") << text; }

    std::string folder;
};

TEST_F(MaterialIndex, ListsEachMaterialOnceAndKeepsItsUsageCount) {
    EXPECT_EQ(Paths::localResourceFile()->genericStr(),
              String::fromUtf8((folder + "/Local/TamrixMaterials.mat").c_str()));
    EXPECT_EQ(Paths::assetsDirectory()->genericStr(), String::fromUtf8((folder + "/Assets").c_str()));
    writeIndex(R"(<materialLibrary><material id="brick" name="Brick 01"/><material id="wood" name="Oak"/>
                  <material id="brick" name="Brick again"/></materialLibrary>)");
    Library library;
    library.addLocalMaterials();
    library.addLocalMaterials();
    ASSERT_EQ(library.getMaterialCount(), 2);
    EXPECT_EQ(library.getMaterialName(0), String(u"Brick 01"));
    EXPECT_EQ(library.getMaterial(1).id, String(u"wood"));
    EXPECT_THROW(library.getMaterialName(2), Exception);

    library.incrementMaterialUsageCount(1);
    library.incrementMaterialUsageCount(1);
    Library later;
    later.addLocalMaterials();
    EXPECT_EQ(later.getMaterialUsageCount(0), 0);
    EXPECT_EQ(later.getMaterialUsageCount(1), 2);
}

TEST_F(MaterialIndex, RefusesAnIndexThatIsMissingOrMalformed) {
    Library library;
    EXPECT_THROW(library.addLocalMaterials(), Exception);
    for (const char* text :
         {"<materialLibrary><material name=\"No id\"/></materialLibrary>", "<other/>", "<materialLib"}) {
        writeIndex(text);
        EXPECT_THROW(library.addLocalMaterials(), Exception) << text;
        EXPECT_EQ(library.getMaterialCount(), 0);
    }
    Registry::setValue(Paths::REGISTRY_KEY, u"Path", String(u""));
    EXPECT_EQ(Paths::localResourceFile().error(), String(u"The material library's folder in the registry is empty."));
    EXPECT_FALSE(Paths::assetsDirectory());
    Registry::deleteValue(Paths::REGISTRY_KEY, u"Path");
    EXPECT_TRUE(Paths::assetsDirectory()->genericStr().endsWith(u"/Tamrix/MaterialLibrary/Assets"));
}

} // namespace
} // namespace Testing
