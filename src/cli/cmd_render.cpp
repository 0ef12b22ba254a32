#include "cli.h"

#include <stdexcept>

namespace vns::cli {

int runRender(QStringList)
{
    throw std::runtime_error("render is not available yet");
}

} // namespace vns::cli
