#include "tests/tamrixlib/core/producer/producer.h"

#include "tamrixlib/common/exception.h"

using namespace Tamrix;

Testing::Goods Testing::produceGoods() {
    return {.names = {u"one", u"two"},
            .numbers = makeAuto<Array<float>>(1000),
            .shared = makeShared<String>(u"shared"),
            .fail = [message = String(u"from afar")] { throw Exception(message); }};
}
