/*
 * Defines the logging category that the screen code's debug messages go to.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcPlussieren, "plussieren")
