#pragma once

#include "tamrixlib/containers/array.h"
#include "tamrixlib/containers/string.h"
#include "tamrixlib/utility/function.h"

namespace Testing {

struct Goods {
    Tamrix::Stack<Tamrix::String> names;
    Tamrix::AutoPtr<Tamrix::Array<float>> numbers;
    Tamrix::SharedPtr<Tamrix::String> shared;
    Tamrix::Function<void()> fail;
};

/// Everything in the result is allocated inside another shared library.
[[gnu::visibility("default")]] Goods produceGoods();

} // namespace Testing
