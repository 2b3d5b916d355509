// vistaro-cli on the system's console, as each system's main calls it.
#include "cli/cli_run.h"
#include "platform/cli_process.h"

int vistaro_cli_main(const std::vector<std::string>& arguments) {
    const Console console = {write_standard_output, write_standard_error};
    return run_cli_process(arguments, console, flush_console_output);
}
