#pragma once

/// Marks what the host exports.
#define HOST_API __attribute__((visibility("default")))
