#pragma once

#include "sealparams.h"

#include <QJsonObject>

namespace vns {

// The parameter set as JSON with the model's field names, nested per element and
// with arrays in order. Built from the field table.
QJsonObject paramsToJson(const TSealParams &params);

// Applies a document in paramsToJson's form to params; fields the document leaves out keep
// their values, and a font object may hold only some of its members. Throws VnsError naming
// the model path for an unknown member, a value of the wrong type or outside its range.
void applyJson(TSealParams &params, const QJsonObject &document);

} // namespace vns
