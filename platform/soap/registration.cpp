/*
 * Replays a binding unit's constant table of steps against the two process-wide registries, one
 * registry call per step, in table order. Order matters: an interface's step must precede its
 * action, option, method and parameter steps, which the registry drops for an interface it has not
 * yet seen.
 */
#include "platform/soap/registration.h"

namespace zanto::soap {

void RunRegistration(std::span<const RegStep> steps) {
    auto& inv = InvRegistry();
    auto& types = RemClassRegistry();
    for (const auto& s : steps) {
        switch (s.op) {
        case RegOp::Interface:
            inv.RegisterInterface(*s.info, s.a, s.b, s.c, s.d);
            break;
        case RegOp::DefaultSOAPAction:
            inv.RegisterDefaultSOAPAction(*s.info, s.a);
            break;
        case RegOp::InvokeOptions:
            inv.RegisterInvokeOptions(*s.info, s.option);
            break;
        case RegOp::MethodInfo:
            inv.RegisterMethodInfo(*s.info, s.a, s.b, s.c, s.flags);
            break;
        case RegOp::ParamInfo:
            inv.RegisterParamInfo(*s.info, s.a, s.b, s.c, s.d, s.flags);
            break;
        case RegOp::XSClass:
            // Both type steps yield non-scalar entries with the default multi-reference option.
            types.RegisterXSClass(*s.info, s.a, s.b, s.c, false, MultiRefOpt::ocDefault);
            break;
        case RegOp::XSInfo:
            types.RegisterXSInfo(*s.info, s.a, s.b, s.c);
            break;
        case RegOp::ExternalPropName:
            types.RegisterExternalPropName(*s.info, s.a, s.b);
            break;
        }
    }
}

} // namespace zanto::soap
