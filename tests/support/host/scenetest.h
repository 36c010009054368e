#pragma once

// Building small scenes, and comparing what is found in them.

#include "tests/support/host/hosttest.h"

#include <host/mesh.h>
#include <host/node.h>

#include <gmock/gmock.h>

namespace Testing {

/// A node with a new object of the class that scripts know by that name.
INode* createNode(const MCHAR* className, const Point3& position = {});

/// Gives `node` a look-at controller and a new target, which it answers.
INode* addTarget(INode& node, const Point3& position);

/// Sets a parameter of the node's base object by its script name.
void setObjectParam(INode& node, const MCHAR* name, float value, TimeValue t = 0);

/// A copy of what the node would render at `t`.
Mesh renderMeshOf(INode& node, TimeValue t = 0);

testing::Matcher<Point3> isNear(const Point3& expected, float tolerance = 1e-3f);
testing::Matcher<Matrix3> isNear(const Matrix3& expected, float tolerance = 1e-3f);
testing::Matcher<Box3> isNear(const Box3& expected, float tolerance = 1e-3f);

} // namespace Testing

void PrintTo(const Point3& point, std::ostream* out);
void PrintTo(const Matrix3& tm, std::ostream* out);
void PrintTo(const Box3& box, std::ostream* out);
