// A 4096x4096 float EXR against OpenImageIO called directly.

#include "benchmarks/budget.h"
#include "tamrixlib/image/imageio.h"
#include "tamrixlib/io/path.h"
#include "tests/support/common/folders.h"

#include <OpenImageIO/imageio.h>

namespace Bench {

namespace {

using namespace Tamrix;

constexpr int SIZE = 4096;

struct Picture {
    const std::string file = Testing::newScratchFolder() + "/picture.exr";
    const Io::Path path{String::fromUtf8(file)};
    BitmapImpl<Rgb> pixels{SIZE, SIZE};

    Picture() {
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                pixels(x, y) =
                    Rgb(std::sin(x * 0.01f + y * 0.003f) + 1.f, std::sqrt(float(x * y)), float(x ^ y) / SIZE);
            }
        }
    }

    void save() const { saveImage(path, RgbBitmapIterator(pixels), true); }

    void saveDirectly() const {
        const auto writer = OIIO::ImageOutput::create(file);
        TAMRIX_CHECK(writer->open(file, OIIO::ImageSpec(SIZE, SIZE, 3, OIIO::TypeFloat)) &&
                     writer->write_image(OIIO::TypeFloat, pixels.data(), sizeof(Rgb)) && writer->close());
    }

    void load() const { const Image image(path); }

    void loadDirectly() const {
        const auto values = std::make_unique_for_overwrite<float[]>(std::size_t(SIZE) * SIZE * 3);
        TAMRIX_CHECK(OIIO::ImageInput::open(file)->read_image(0, 0, 0, 3, OIIO::TypeFloat, values.get()));
    }
};

Budget onPicture(const std::string& name, void (Picture::*ours)() const, void (Picture::*floor)() const) {
    const auto prepare = [ours, floor] {
        const auto picture = std::make_shared<const Picture>();
        picture->save();
        return Trials{timed(std::bind_front(ours, picture)), timed(std::bind_front(floor, picture))};
    };
    return {"4096x4096 float EXR: " + name, 1.5, prepare, 3};
}

const Registered BUDGETS[] = {
    onPicture("saving", &Picture::save, &Picture::saveDirectly),
    onPicture("loading", &Picture::load, &Picture::loadDirectly),
};

} // namespace

} // namespace Bench
