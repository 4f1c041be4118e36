#include "arguments.hpp"

#include <libcob.h>

namespace cobol {

svc::ReturnCode check_size(int n, const void* data, std::size_t bytes) {
    if (data == nullptr) return argument_too_short;
    const int size = cob_get_param_size(n);
    if (size < 0 || static_cast<std::size_t>(size) < bytes) return argument_too_short;
    return 0;
}

svc::ReturnCode check(std::initializer_list<Argument> arguments) {
    if (cob_get_num_params() < static_cast<int>(arguments.size())) return too_few_arguments;
    int n = 1;
    for (const Argument& argument : arguments) {
        if (const auto rc = check_size(n++, argument.data, argument.bytes)) return rc;
    }
    return 0;
}

}  // namespace cobol
