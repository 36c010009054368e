#pragma once

#define VENDORS_API __attribute__((visibility("default")))
