#pragma once
// The serialized form of a script behaviour: its Behaviour fields, m_Script, m_Name (aligned), then
// the fields of its script instance. Reading binds the script named by m_Script (creating its
// instance, whose constructor runs) before the fields are read, so the stored values overwrite the
// constructor's. A remap hands m_Script to the functor and, when it writes back, rebinds.
class ZedaDurerurod;

// Installs the four transfers into ZedaDurerurod (SetZedaDurerurodTransferHooks). Start-up calls it
// once before any behaviour is read or written.
void InstallZedaDurerurodTransfer();
