#include "tests/support/render/scatterlists.h"

#include "tamrixmaxshared/contract/scatter.h"

#include <host/node.h>
#include <host/paramblock.h>

#include <stdexcept>

namespace Testing {

void appendToScatterList(IParamBlock2& block, const ParamID list, INode& added) {
    using Param = Tamrix::ScatterParam;
    const ParamID weights = list == Param::DISTRIBUTION_OBJECTS ? ParamID(Param::DISTRIBUTION_OBJECTS_DENSITY)
                            : list == Param::SCATTERED_OBJECTS  ? ParamID(Param::SCATTERED_OBJECTS_FREQUENCY)
                                                                : throw std::invalid_argument("not a node list");
    const float one = 1.f;
    block.Append(weights, 1, &one);
    INode* const entry = &added;
    block.Append(list, 1, &entry);
}

} // namespace Testing
