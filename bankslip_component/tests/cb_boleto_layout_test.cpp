#include "bankslip_component/cbBoleto.h"

#include <gtest/gtest.h>
