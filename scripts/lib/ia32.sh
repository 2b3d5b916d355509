# Sourced: whether this machine's kernel runs 32-bit x86 programs (IA32 emulation). Some
# virtual machines turn it off; there 32-bit Wine cannot run at all.

# A 96-byte i386 Linux program that exits with 42: ELF header, one program header, then
# mov eax,1 / mov ebx,42 / int 0x80. A kernel without IA32 emulation refuses to start it.
tiny_32bit_program() {
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00'
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00'
    printf '\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08'
    printf '\x00\x80\x04\x08\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00'
    printf '\x00\x10\x00\x00\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80'
}

# True when the tiny program starts and exits with 42.
kernel_runs_32bit() {
    local probe status=0
    probe=$(mktemp)
    tiny_32bit_program >"$probe"
    chmod +x "$probe"
    "$probe" 2>/dev/null || status=$?
    rm -f "$probe"
    [ "$status" -eq 42 ]
}
