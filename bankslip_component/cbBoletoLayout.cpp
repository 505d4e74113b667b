#include "bankslip_component/cbBoleto.h"
