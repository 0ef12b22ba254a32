#include "cli.h"

#include <stdexcept>

namespace vns::cli {

int runFormats(QStringList)
{
    throw std::runtime_error("formats is not available yet");
}

} // namespace vns::cli
