#!/usr/bin/python3
"""to_gguf.py FOLDER OUT.gguf [f16|q8_0]: writes a Llama-architecture chat model of the Hugging Face layout
(config.json, tokenizer.json, tokenizer_config.json, model.safetensors or its shards with their index, and
chat_template.jinja where the template is kept apart) as one GGUF file that llama-server loads, with 16-bit weights or,
smaller and faster on a processor, 8-bit blocks.

Needs numpy and the gguf package, whose constants give each tensor its name. Written for the small models that the
tests run, so it knows only LlamaForCausalLM and SmolLM3ForCausalLM (Llama's layout, with rotary positions left out of
every fourth block) with a byte-level BPE tokenizer.
"""

import json
import struct
import sys
from pathlib import Path

import gguf
import numpy as np


def read_safetensors(path):
    """Each tensor's name, with its values as float32 (brain floats widened exactly)."""
    data = np.memmap(path, dtype=np.uint8, mode="r")
    (header_length,) = struct.unpack("<Q", bytes(data[:8]))
    header = json.loads(bytes(data[8 : 8 + header_length]))
    start = 8 + header_length
    for name, entry in header.items():
        if name == "__metadata__":
            continue
        begin, end = entry["data_offsets"]
        raw = data[start + begin : start + end]
        kind = entry["dtype"]
        if kind == "BF16":
            values = (raw.view(np.uint16).astype(np.uint32) << 16).view(np.float32)
        elif kind == "F16":
            values = raw.view(np.float16).astype(np.float32)
        elif kind == "F32":
            values = raw.view(np.float32)
        else:
            sys.exit(f"{name}: tensors of type {kind} are not supported")
        yield name, values.reshape(entry["shape"])


def unrotate(weights, heads):
    """The Hugging Face layout rotates the two halves of each head; GGUF's llama pairs neighbouring rows instead."""
    return weights.reshape(heads, 2, weights.shape[0] // heads // 2, *weights.shape[1:]).swapaxes(1, 2).reshape(weights.shape)


def weight_files(folder):
    """The one weights file, or each shard that the index names, in order."""
    index = folder / "model.safetensors.index.json"
    if not index.is_file():
        return [folder / "model.safetensors"]
    return [folder / name for name in sorted(set(json.loads(index.read_text())["weight_map"].values()))]


# What each supported architecture is called in GGUF, and the pre-tokenizer of its tokenizer.
ARCHITECTURES = {
    "LlamaForCausalLM": (gguf.MODEL_ARCH.LLAMA, "smollm"),
    "SmolLM3ForCausalLM": (gguf.MODEL_ARCH.SMOLLM3, "llama-bpe"),
}


def add_tokenizer(writer, folder, vocab_size, pre):
    tokenizer = json.loads((folder / "tokenizer.json").read_text())
    model = tokenizer["model"]
    if model["type"] != "BPE":
        sys.exit(f"a {model['type']} tokenizer is not supported")
    tokens = [f"[PAD{n}]" for n in range(vocab_size)]
    types = [gguf.TokenType.UNUSED] * vocab_size
    for text, index in model["vocab"].items():
        tokens[index], types[index] = text, gguf.TokenType.NORMAL
    for added in tokenizer.get("added_tokens", []):
        index = added["id"]
        tokens[index] = added["content"]
        types[index] = gguf.TokenType.CONTROL if added["special"] else gguf.TokenType.USER_DEFINED
    merges = [merge if isinstance(merge, str) else " ".join(merge) for merge in model["merges"]]

    writer.add_tokenizer_model("gpt2")
    writer.add_tokenizer_pre(pre)
    writer.add_token_list(tokens)
    writer.add_token_types(types)
    writer.add_token_merges(merges)
    # Special token ids, whether to add them, and the chat template, from tokenizer_config.json.
    gguf.SpecialVocab(folder, n_vocab=vocab_size).add_to_gguf(writer, quiet=True)


def main(folder, out, kind="f16"):
    folder = Path(folder)
    config = json.loads((folder / "config.json").read_text())
    architectures = config.get("architectures") or []
    if len(architectures) != 1 or architectures[0] not in ARCHITECTURES:
        sys.exit(f"architecture {architectures} is not supported")
    arch, pre = ARCHITECTURES[architectures[0]]
    blocks = config["num_hidden_layers"]
    heads = config["num_attention_heads"]
    kv_heads = config.get("num_key_value_heads", heads)
    width = config["hidden_size"]

    writer = gguf.GGUFWriter(out, gguf.MODEL_ARCH_NAMES[arch])
    writer.add_name(folder.name)
    writer.add_context_length(config["max_position_embeddings"])
    writer.add_embedding_length(width)
    writer.add_block_count(blocks)
    writer.add_feed_forward_length(config["intermediate_size"])
    writer.add_head_count(heads)
    writer.add_head_count_kv(kv_heads)
    writer.add_rope_dimension_count(width // heads)
    writer.add_rope_freq_base(config.get("rope_theta", 10000.0))
    writer.add_layer_norm_rms_eps(config["rms_norm_eps"])
    writer.add_vocab_size(config["vocab_size"])
    writer.add_file_type(gguf.LlamaFileType.MOSTLY_Q8_0 if kind == "q8_0" else gguf.LlamaFileType.MOSTLY_F16)
    add_tokenizer(writer, folder, config["vocab_size"], pre)

    names = gguf.get_tensor_name_map(arch, blocks)
    tensors = (tensor for path in weight_files(folder) for tensor in read_safetensors(path))
    for name, values in tensors:
        if name.endswith("rotary_emb.inv_freq"):
            continue
        if name.endswith("q_proj.weight"):
            values = unrotate(values, heads)
        elif name.endswith("k_proj.weight"):
            values = unrotate(values, kv_heads)
        target = names.get_name(name, try_suffixes=(".weight", ".bias"))
        if target is None:
            sys.exit(f"{name}: no GGUF name for this tensor")
        # Norms stay 32-bit, as llama.cpp expects of one-dimensional tensors.
        if values.ndim == 1:
            writer.add_tensor(target, values.astype(np.float32))
        elif kind == "q8_0":
            q8 = gguf.GGMLQuantizationType.Q8_0
            writer.add_tensor(target, gguf.quants.quantize(values, q8), raw_dtype=q8)
        else:
            writer.add_tensor(target, values.astype(np.float16))

    writer.write_header_to_file()
    writer.write_kv_data_to_file()
    writer.write_tensors_to_file()
    writer.close()


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4) or sys.argv[3:] not in ([], ["f16"], ["q8_0"]):
        sys.exit(__doc__)
    main(*sys.argv[1:])
