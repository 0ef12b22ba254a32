#pragma once

#include "sealparams.h"

#include <QJsonObject>

namespace vns {

// The parameter set as JSON with the model's field names, nested per element and
// with arrays in order. Built from the field table.
QJsonObject paramsToJson(const TSealParams &params);

} // namespace vns
